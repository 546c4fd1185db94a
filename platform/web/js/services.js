// The browser's side of platform/web's services: WebAudio channels over the
// sounds the page has decoded (Module.owlSounds), localStorage, new tabs, and
// save files downloaded and picked.
mergeInto(LibraryManager.library, {
  $OwlServices__postset: 'OwlServices.channels = new Map();',
  $OwlServices: {
    channels: null,  // id -> {source, gain, ended}
    nextChannel: 1,

    text: function(ptr, length) { return UTF8ToString(ptr, length); },

    // A copy in the module's memory, for the caller to free.
    give: function(text) {
      var size = lengthBytesUTF8(text) + 1;
      var ptr = _malloc(size);
      stringToUTF8(text, ptr, size);
      return ptr;
    },

    storage: function() {
      try {
        return window.localStorage;
      } catch (e) {  // refused by the browser's settings
        return null;
      }
    },
  },

  owl_audio_known__deps: ['$OwlServices'],
  owl_audio_known: function(name, length) {
    return Module.owlSounds && Module.owlSounds.has(OwlServices.text(name, length)) ? 1 : 0;
  },

  owl_audio_play__deps: ['$OwlServices'],
  owl_audio_play: function(name, length, loops, volume) {
    var sound = Module.owlSounds && Module.owlSounds.get(OwlServices.text(name, length));
    var audio = Module.owlAudio;
    if (!sound || !audio) return 0;
    var id = OwlServices.nextChannel++;
    var channel = {gain: audio.createGain(), source: null, ended: false};
    channel.gain.gain.value = Math.max(0, volume);
    channel.gain.connect(audio.destination);
    OwlServices.channels.set(id, channel);
    // A sound that is still being decoded starts when it is ready, unless stopped first.
    sound.ready.then(function(buffer) {
      if (channel.ended) return;
      if (!buffer) return end();
      var source = audio.createBufferSource();
      source.buffer = buffer;
      source.connect(channel.gain);
      source.onended = end;
      if (loops > 1) {
        source.loop = true;
        source.start(0);
        source.stop(audio.currentTime + buffer.duration * loops);
      } else {
        source.start(0);
      }
      channel.source = source;
    });
    function end() {
      channel.ended = true;
      channel.gain.disconnect();
      OwlServices.channels.delete(id);
    }
    channel.end = end;
    return id;
  },

  owl_audio_volume__deps: ['$OwlServices'],
  owl_audio_volume: function(id, volume) {
    var channel = OwlServices.channels.get(id);
    if (channel) channel.gain.gain.value = Math.max(0, volume);
  },

  owl_audio_stop__deps: ['$OwlServices'],
  owl_audio_stop: function(id) {
    var channel = OwlServices.channels.get(id);
    if (!channel) return;
    if (channel.source) channel.source.onended = null;
    if (channel.source) channel.source.stop();
    channel.end();
  },

  owl_audio_playing__deps: ['$OwlServices'],
  owl_audio_playing: function(id) { return OwlServices.channels.has(id) ? 1 : 0; },

  owl_store_read__deps: ['$OwlServices'],
  owl_store_read: function(key, length) {
    var storage = OwlServices.storage();
    var text = storage && storage.getItem(OwlServices.text(key, length));
    return text === null || text === undefined ? 0 : OwlServices.give(text);
  },

  // The first free "<key>.unreadable-N": an earlier one may be someone's only copy.
  owl_store_keep_aside__deps: ['$OwlServices'],
  owl_store_keep_aside: function(key, length) {
    var storage = OwlServices.storage();
    var name = OwlServices.text(key, length);
    if (!storage) return 0;
    for (var n = 1;; ++n) {
      var aside = name + '.unreadable-' + n;
      if (storage.getItem(aside) !== null) continue;
      try {
        storage.setItem(aside, storage.getItem(name));
      } catch (e) {
        return 0;
      }
      storage.removeItem(name);
      return OwlServices.give(aside);
    }
  },

  owl_store_write__deps: ['$OwlServices'],
  owl_store_write: function(key, keyLength, text, textLength) {
    var storage = OwlServices.storage();
    if (!storage) return 0;
    try {
      storage.setItem(OwlServices.text(key, keyLength), OwlServices.text(text, textLength));
      return 1;
    } catch (e) {  // full, or refused
      return 0;
    }
  },

  owl_open_tab__deps: ['$OwlServices'],
  owl_open_tab: function(url, length) {
    window.open(OwlServices.text(url, length), '_blank', 'noopener,noreferrer');
  },

  owl_save_offer__deps: ['$OwlServices'],
  owl_save_offer: function(text, length) {
    try {
      var blob = new Blob([OwlServices.text(text, length)], {type: 'application/json'});
      var link = document.createElement('a');
      link.href = URL.createObjectURL(blob);
      link.download = 'owls-table-save.json';
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function() { URL.revokeObjectURL(link.href); }, 60000);
      return 1;
    } catch (e) {
      return 0;
    }
  },

  owl_save_choose__deps: ['$OwlServices'],
  owl_save_choose: function(request) {
    var answer = function(text, why) {
      var t = text === null ? 0 : OwlServices.give(text);
      var w = OwlServices.give(why);
      Module._owl_save_chosen(request, t, w);
      if (t) _free(t);
      _free(w);
    };
    var input = document.createElement('input');
    input.type = 'file';
    input.accept = '.json,application/json';
    input.onchange = function() {
      var file = input.files && input.files[0];
      if (!file) return answer(null, 'No file was chosen.');
      file.text().then(function(text) { answer(text, ''); },
                       function() { answer(null, 'That file cannot be read.'); });
    };
    input.oncancel = function() { answer(null, 'No file was chosen.'); };
    input.click();
  },
});
