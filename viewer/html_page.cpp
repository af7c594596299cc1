/*
 * Builds the viewer page by joining fixed style and script text with the SVG picture of a drawing.
 * The three parts are tied together by ids and class names: the script looks up the SVG, the
 * button and the text fields, and toggles classes whose effect the style sheet defines. A rename
 * in one part therefore has to be made in the others. Style and script are wrapped so that both an
 * HTML and an XML parser read them correctly.
 */
#include "viewer/html_page.h"

#include "viewer/svg_picture.h"
#include "viewer/text_format.h"

namespace viewer {

namespace {

// The script switches "off", "hover" and "layer-off" on and off; these rules are what makes that
// visible. The text must not contain "]]>", which would end its CDATA section early.
constexpr const char* page_style = R"(
body{margin:0;font:14px sans-serif;background:#f4f4f4;color:#111}
.bar{padding:8px 12px;background:#fff;border-bottom:1px solid #ccc;display:flex;gap:12px;align-items:center}
#picture{padding:8px}
#picture svg{background:#fff;border:1px solid #ccc;max-width:100%;height:auto}
#fields{margin:0 8px 8px;padding:8px;background:#fff;border:1px solid #ccc;min-height:1.5em;white-space:pre-wrap;font:13px monospace}
.legend-item{cursor:pointer}
.legend-item.off{opacity:0.3}
path.element.hover{stroke-width:4}
.layer-off{display:none}
)";

// Written without "<" and "&" so that the page stays well-formed XML as well.
constexpr const char* page_script = R"(
(function () {
  'use strict';
  var svg = document.querySelector('#picture svg');
  var fields = document.getElementById('fields');
  var status = document.getElementById('status');
  var button = document.getElementById('order-button');
  var order = svg.querySelector('g.order');
  var drawn = '.elements [data-layer], .marks [data-layer], .order [data-layer]';
  var items = svg.querySelectorAll('.legend-item');
  var hidden = 0;

  function showStatus() {
    var count = svg.querySelectorAll('path.element').length;
    status.textContent = count + ' elements, ' + (items.length - hidden) + ' of ' + items.length +
      ' layers shown';
  }

  function toggleLayer(item) {
    var layer = item.getAttribute('data-layer');
    var off = !item.classList.contains('off');
    item.classList.toggle('off', off);
    hidden += off ? 1 : -1;
    svg.querySelectorAll(drawn).forEach(function (node) {
      if (node.getAttribute('data-layer') === layer) node.classList.toggle('layer-off', off);
    });
    showStatus();
  }

  items.forEach(function (item) {
    item.addEventListener('click', function () { toggleLayer(item); });
  });

  button.addEventListener('click', function () {
    var showing = order.style.display !== 'none';
    order.style.display = showing ? 'none' : 'inline';
    button.textContent = showing ? 'Show machining order' : 'Hide machining order';
  });

  svg.addEventListener('mouseover', function (event) {
    var path = event.target.closest('path.element');
    if (!path) return;
    path.classList.add('hover');
    var title = path.querySelector('title');
    fields.textContent = title ? title.textContent : '';
  });
  svg.addEventListener('mouseout', function (event) {
    var path = event.target.closest('path.element');
    if (path) path.classList.remove('hover');
  });

  // The address may ask for a view: "#order" shows the machining order, "#hide=0,2" hides
  // layers 0 and 2 (legend positions); both as "#order;hide=0,2".
  location.hash.replace(/^#/, '').split(';').forEach(function (part) {
    if (part === 'order') button.click();
    var hide = /^hide=([0-9,]+)$/.exec(part);
    if (hide) {
      hide[1].split(',').forEach(function (layer) {
        var item = svg.querySelector('.legend-item[data-layer="' + layer + '"]');
        if (item) toggleLayer(item);
      });
    }
  });

  showStatus();
  document.body.setAttribute('data-viewer', 'ready');
})();
)";

} // namespace

// Pieces are appended in document order. The script comes last because it looks up its elements as
// soon as it is read.
std::string html_page(const ViewDrawing& d) {
  std::string out;
  out += "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en\">\n<head>\n";
  out += "<meta charset=\"utf-8\"/>\n";
  // Everything is refused except inline style and script, which the page needs since it carries
  // both in its own text.
  out += "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
         "style-src 'unsafe-inline'; script-src 'unsafe-inline'\"/>\n";
  // A file name may hold "<" or "&", which would break the markup unescaped.
  out += "<title>" + markup_escape(d.file_name) + " - shapeview</title>\n";
  // An HTML parser sees the CDATA marks as part of CSS comments, while an XML parser takes them as
  // a CDATA section, so neither trips over the other's syntax.
  out += std::string("<style>/*<![CDATA[*/") + page_style + "/*]]>*/</style>\n</head>\n<body>\n";
  // The status text given here stays on view if scripting is off; otherwise the script overwrites
  // it with the counts.
  out += "<div class=\"bar\"><button id=\"order-button\" type=\"button\">Show machining order</button>"
         "<span id=\"status\">The page's script has not run.</span>"
         "<span>Click a layer in the legend to hide or show it; rest the pointer on an element to see its "
         "record.</span></div>\n";
  out += "<div id=\"picture\">\n" + svg_picture(d, false) + "</div>\n";
  // Filled by the script through textContent, so a record's text is never read as markup; the
  // style's pre-wrap keeps its line breaks.
  out += "<pre id=\"fields\"></pre>\n";
  // The "//" hides the CDATA marks from JavaScript up to the end of their line. page_script must
  // therefore begin and end with a line break, or its first statement would become part of the
  // comment.
  out += std::string("<script>//<![CDATA[") + page_script + "//]]></script>\n</body>\n</html>\n";
  return out;
}

} // namespace viewer
