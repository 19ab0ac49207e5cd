// The about box's count of ToDo items on arbitrary bytes: it counts what the
// ToDo list shows when it loads the same file.
#include "fuzz/fuzzsupport.h"
#include "notes/usagecounts.h"
#include "todo/todofile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz::Bytes(data, size);
    const int counted = CountToDoLines(fuzz::WriteFile(QStringLiteral("todo.dat"), bytes));
    fuzz::Check(counted >= 0, "no negative count");
    TToDoList list;
    if (!ParseToDoFile(bytes, list, 36957.5, nullptr).ok)
        return 0; // the list then shows the items before the damage only
    if (counted != list.Count()) {
        std::fprintf(stderr, "counted %d, the list holds %d\n", counted, list.Count());
        fuzz::Check(false, "the count is the list's");
    }
    return 0;
}
