#include "widgets/helpcontext.h"

#include <QAbstractButton>
#include <QVariant>
#include <QWidget>

namespace {

const char kHelpProperty[] = "qmHelpContext";
const char kHelpByNameProperty[] = "qmHelpContextsByName";

THelpHandler &handler()
{
    static THelpHandler h;
    return h;
}

} // namespace

void SetHelpHandler(THelpHandler h)
{
    handler() = std::move(h);
}

void ShowHelpTopic(int topic)
{
    if (handler())
        handler()(topic);
}

void SetHelpContext(QWidget *widget, int topic)
{
    widget->setProperty(kHelpProperty, topic);
}

void SetHelpContextsByName(QWidget *window, const QHash<QString, int> &topics)
{
    QVariantHash byName;
    for (auto it = topics.begin(); it != topics.end(); ++it)
        byName.insert(it.key(), it.value());
    window->setProperty(kHelpByNameProperty, byName);
}

int HelpContextOf(const QWidget *widget)
{
    const QVariantHash byName = widget ? widget->window()->property(kHelpByNameProperty).toHash() : QVariantHash();
    for (const QWidget *w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        const QVariant v = w->property(kHelpProperty);
        if (v.isValid())
            return v.toInt();
        const auto named = byName.constFind(w->objectName());
        if (!w->objectName().isEmpty() && named != byName.constEnd())
            return named->toInt();
    }
    return -1;
}

void ConnectHelpButton(QAbstractButton *button, int topic)
{
    // F1 anywhere in the dialog means the same page as its button.
    if (button->window() != button)
        SetHelpContext(button->window(), topic);
    QObject::connect(button, &QAbstractButton::clicked, button, [topic] { ShowHelpTopic(topic); });
}
