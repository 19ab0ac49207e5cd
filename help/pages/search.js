// The contents page's search: every page's text comes from searchindex.js,
// written when the program is built, so it works on pages opened from disk.
(function () {
  function excerpt(text, at, length) {
    var from = Math.max(0, at - 40), to = Math.min(text.length, at + length + 40);
    return (from > 0 ? "…" : "") + text.substring(from, to) + (to < text.length ? "…" : "");
  }
  function search(words) {
    var wanted = words.toLowerCase().split(/\s+/).filter(function (w) { return w.length > 0; });
    var hits = [];
    if (wanted.length === 0 || typeof QM_HELP_PAGES === "undefined")
      return hits;
    QM_HELP_PAGES.forEach(function (page) {
      var lower = page.text.toLowerCase();
      if (wanted.every(function (w) { return lower.indexOf(w) >= 0; }))
        hits.push({ page: page, at: lower.indexOf(wanted[0]), length: wanted[0].length });
    });
    return hits;
  }
  function show(words) {
    var results = document.getElementById("searchResults");
    results.textContent = "";
    if (words.trim() === "")
      return;
    var hits = search(words);
    var heading = document.createElement("h2");
    heading.textContent = "「" + words.trim() + "」の検索結果";
    results.appendChild(heading);
    if (hits.length === 0) {
      var none = document.createElement("p");
      none.textContent = "この言葉を含むページはありません。";
      results.appendChild(none);
    }
    hits.forEach(function (hit) {
      var div = document.createElement("div");
      div.className = "hit";
      var link = document.createElement("a");
      link.href = hit.page.file;
      link.textContent = hit.page.title;
      var text = document.createElement("div");
      text.className = "excerpt";
      text.textContent = excerpt(hit.page.text, hit.at, hit.length);
      div.appendChild(link);
      div.appendChild(text);
      results.appendChild(div);
    });
  }
  window.addEventListener("DOMContentLoaded", function () {
    var form = document.getElementById("searchForm");
    var field = document.getElementById("searchWords");
    form.addEventListener("submit", function (event) {
      event.preventDefault();
      show(field.value);
    });
    var query = new URLSearchParams(window.location.search).get("q");
    if (query) {
      field.value = query;
      show(query);
    }
    field.focus();
  });
})();
