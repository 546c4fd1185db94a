// What the program asks of its page (page/page.js, as Module.owlPage).
mergeInto(LibraryManager.library, {
  owl_page_log: function(line, length) { Module.owlPage.log(UTF8ToString(line, length)); },
  owl_page_fatal: function(text, length) { Module.owlPage.fatal(UTF8ToString(text, length)); },
  owl_page_cursor: function(hand) { Module.owlPage.cursor(hand !== 0); },
  owl_page_arrived: function() { return Module.owlPage.arrived(); },
  owl_page_sound_names: function() {
    var text = Module.owlPage.soundNames().join('\n');
    var size = lengthBytesUTF8(text) + 1;
    var ptr = _malloc(size);
    stringToUTF8(text, ptr, size);
    return ptr;
  },
});
