// The browser's side of platform/web's canvas: a stack of 2D contexts (the
// stage canvas, the images begun on it, the layers of groups) that the calls of
// web_canvas.cpp draw into. Paths and paints arrive as arrays of doubles.
mergeInto(LibraryManager.library, {
  $OwlGfx__postset: 'OwlGfx.init();',
  $OwlGfx: {
    images: null,    // number -> canvas
    nextId: 1,
    stack: null,     // {ctx, canvas, ox, oy, width, height, empty}
    freeLayers: null,
    spares: null,    // freed images' canvases, oldest first
    sparePixels: 0,
    measurer: null,
    layouts: null,

    init: function() {
      OwlGfx.images = new Map();
      OwlGfx.stack = [];
      OwlGfx.freeLayers = [];
      OwlGfx.spares = [];
      OwlGfx.layouts = new Map();
    },

    // A browser's first drawing into a new large canvas costs far more than
    // clearing one (13 ms against 2 for a room's walls): freed images are kept,
    // up to a budget, for a picture drawn again at a size it had (a zoom back
    // out, a wall seen again).
    SPARE_BUDGET: 16 * 1024 * 1024,  // pixels

    imageCanvas: function(width, height) {
      var spares = OwlGfx.spares;
      for (var i = spares.length - 1; i >= 0; --i) {
        var c = spares[i];
        if (c.width !== width || c.height !== height) continue;
        spares.splice(i, 1);
        OwlGfx.sparePixels -= width * height;
        var ctx = OwlGfx.context(c);
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.globalAlpha = 1;
        ctx.globalCompositeOperation = 'source-over';
        ctx.clearRect(0, 0, width, height);
        return c;
      }
      return OwlGfx.newCanvas(width, height);
    },

    spare: function(canvas) {
      var spares = OwlGfx.spares;
      spares.push(canvas);
      OwlGfx.sparePixels += canvas.width * canvas.height;
      while (OwlGfx.sparePixels > OwlGfx.SPARE_BUDGET) {
        var oldest = spares.shift();
        OwlGfx.sparePixels -= oldest.width * oldest.height;
        oldest.width = oldest.height = 0;  // lets the browser drop its pixels now
      }
    },

    newCanvas: function(width, height) {
      var c = typeof OffscreenCanvas !== 'undefined' ? new OffscreenCanvas(width, height)
                                                     : document.createElement('canvas');
      c.width = width;
      c.height = height;
      return c;
    },

    context: function(canvas) {
      if (!canvas.owlContext) canvas.owlContext = canvas.getContext('2d');
      return canvas.owlContext;
    },

    top: function() { return OwlGfx.stack[OwlGfx.stack.length - 1]; },

    rgba: function(r, g, b, a) {
      return 'rgba(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(b * 255) + ',' + a + ')';
    },

    buildPath: function(ctx, ptr, length) {
      var d = HEAPF64.subarray(ptr >> 3, (ptr >> 3) + length);
      ctx.beginPath();
      for (var i = 0; i < length;) {
        switch (d[i]) {
          case 0: ctx.moveTo(d[i + 1], d[i + 2]); i += 3; break;
          case 1: ctx.lineTo(d[i + 1], d[i + 2]); i += 3; break;
          case 2: ctx.bezierCurveTo(d[i + 1], d[i + 2], d[i + 3], d[i + 4], d[i + 5], d[i + 6]); i += 7; break;
          default: ctx.closePath(); i += 1; break;
        }
      }
    },

    // The paint as a fill or stroke style; the gradient's own transform comes back
    // separately, since the context applies it at the time of the fill.
    paint: function(ctx, ptr, length) {
      var p = HEAPF64.subarray(ptr >> 3, (ptr >> 3) + length);
      if (p[0] === 0) return {style: OwlGfx.rgba(p[1], p[2], p[3], p[4]), matrix: null};
      var gradient, at;
      if (p[0] === 1) {
        gradient = ctx.createLinearGradient(p[1], p[2], p[3], p[4]);
        at = 5;
      } else {
        gradient = ctx.createRadialGradient(p[1], p[2], 0, p[3], p[4], p[5]);
        at = 6;
      }
      var matrix = [p[at], p[at + 1], p[at + 2], p[at + 3], p[at + 4], p[at + 5]];
      var stops = p[at + 6];
      for (var i = 0, s = at + 7; i < stops; ++i, s += 5) {
        gradient.addColorStop(Math.min(Math.max(p[s], 0), 1), OwlGfx.rgba(p[s + 1], p[s + 2], p[s + 3], p[s + 4]));
      }
      var identity = matrix[0] === 1 && matrix[1] === 0 && matrix[2] === 0 && matrix[3] === 1 &&
                     matrix[4] === 0 && matrix[5] === 0;
      return {style: gradient, matrix: identity ? null : matrix};
    },

    // Layers of groups are kept for reuse: most frames make the same few.
    layer: function(width, height) {
      var free = OwlGfx.freeLayers;
      for (var i = free.length - 1; i >= 0; --i) {
        if (free[i].width === width && free[i].height === height) return free.splice(i, 1)[0];
      }
      return OwlGfx.newCanvas(width, height);
    },

    releaseLayer: function(entry) {
      var free = OwlGfx.freeLayers;
      free.push(entry.canvas);
      if (free.length > 24) free.shift();
    },

    composite: function(entry, alpha) {
      if (entry.empty) return;
      var parent = OwlGfx.top();
      var ctx = parent.ctx;
      ctx.save();
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = alpha;
      ctx.drawImage(entry.canvas, 0, 0, entry.width, entry.height, entry.ox - parent.ox, entry.oy - parent.oy,
                    entry.width, entry.height);
      ctx.restore();
    },

    // The two faces come from the page (Module.owlFonts), which loads them.
    fontOf: function(s) {
      var families = Module.owlFonts || ['sans-serif', 'serif'];
      return (s[3] ? 'italic ' : '') + (s[2] ? 'bold ' : '') + s[1] + 'px ' + families[s[0] ? 1 : 0];
    },

    // Lines broken as the desktop breaks them: after spaces and hyphens, and
    // inside a word only where the word alone is wider than the box.
    layout: function(font, text, wrap) {
      var key = font + '|' + wrap + '|' + text;
      var cached = OwlGfx.layouts.get(key);
      if (cached) return cached;
      if (!OwlGfx.measurer) OwlGfx.measurer = OwlGfx.context(OwlGfx.newCanvas(1, 1));
      var ctx = OwlGfx.measurer;
      ctx.font = font;
      var widthOf = function(t) { return ctx.measureText(t.replace(/\s+$/, '')).width; };
      var lines = [];
      text.split('\n').forEach(function(paragraph) {
        if (wrap <= 0) {
          lines.push(paragraph);
          return;
        }
        var line = '';
        paragraph.split(/(?<=[ \-])/).forEach(function(piece) {
          if (widthOf(line + piece) <= wrap || line === '' && widthOf(piece) <= wrap) {
            line += piece;
            return;
          }
          if (line !== '') lines.push(line);
          line = '';
          for (var ch of piece) {  // a word wider than the box breaks by characters
            if (line !== '' && widthOf(line + ch) > wrap) {
              lines.push(line);
              line = '';
            }
            line += ch;
          }
        });
        lines.push(line);
      });
      var m = ctx.measureText('Hg');
      var ascent = m.fontBoundingBoxAscent, descent = m.fontBoundingBoxDescent;
      var size = parseFloat(font.match(/([\d.]+)px/)[1]);
      if (!(ascent >= 0)) ascent = size * 0.8;
      if (!(descent >= 0)) descent = size * 0.2;
      var out = {lines: [], width: 0, ascent: ascent, lineHeight: ascent + descent};
      lines.forEach(function(l) {
        var w = widthOf(l);
        out.lines.push({text: l.replace(/\s+$/, ''), width: w});
        out.width = Math.max(out.width, w);
      });
      if (OwlGfx.layouts.size > 2000) OwlGfx.layouts.clear();
      OwlGfx.layouts.set(key, out);
      return out;
    },
  },

  owl_gfx_use__deps: ['$OwlGfx'],
  owl_gfx_use: function(width, height) {
    var canvas = Module.canvas;
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
    var ctx = OwlGfx.context(canvas);
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    OwlGfx.stack = [{ctx: ctx, canvas: canvas, ox: 0, oy: 0, width: width, height: height, empty: false}];
  },

  owl_gfx_save__deps: ['$OwlGfx'],
  owl_gfx_save: function() { OwlGfx.top().ctx.save(); },

  owl_gfx_restore__deps: ['$OwlGfx'],
  owl_gfx_restore: function() { OwlGfx.top().ctx.restore(); },

  owl_gfx_transform__deps: ['$OwlGfx'],
  owl_gfx_transform: function(a, b, c, d, tx, ty) {
    var t = OwlGfx.top();
    t.ctx.setTransform(a, b, c, d, tx - t.ox, ty - t.oy);
  },

  owl_gfx_clip__deps: ['$OwlGfx'],
  owl_gfx_clip: function(path, length) {
    var ctx = OwlGfx.top().ctx;
    OwlGfx.buildPath(ctx, path, length);
    ctx.clip('nonzero');
  },

  owl_gfx_clear__deps: ['$OwlGfx'],
  owl_gfx_clear: function(r, g, b, a) {
    var t = OwlGfx.top(), ctx = t.ctx;
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.clearRect(0, 0, t.canvas.width, t.canvas.height);
    if (a > 0) {
      ctx.fillStyle = OwlGfx.rgba(r, g, b, a);
      ctx.fillRect(0, 0, t.canvas.width, t.canvas.height);
    }
    ctx.restore();
  },

  owl_gfx_fill__deps: ['$OwlGfx'],
  owl_gfx_fill: function(path, pathLength, paint, paintLength, evenOdd, alpha) {
    var ctx = OwlGfx.top().ctx;
    var p = OwlGfx.paint(ctx, paint, paintLength);
    OwlGfx.buildPath(ctx, path, pathLength);
    ctx.save();
    if (p.matrix) ctx.transform.apply(ctx, p.matrix);  // the path stays where it was built
    ctx.fillStyle = p.style;
    ctx.globalAlpha = alpha;
    ctx.fill(evenOdd ? 'evenodd' : 'nonzero');
    ctx.restore();
  },

  owl_gfx_stroke__deps: ['$OwlGfx'],
  owl_gfx_stroke: function(path, pathLength, paint, paintLength, style) {
    var ctx = OwlGfx.top().ctx;
    var s = HEAPF64.subarray(style >> 3, (style >> 3) + 5);
    var p = OwlGfx.paint(ctx, paint, paintLength);
    OwlGfx.buildPath(ctx, path, pathLength);
    ctx.save();
    var width = s[0];
    if (p.matrix) {
      // The width is read in the space of the style's transform: keep it the
      // same size on the screen.
      ctx.transform.apply(ctx, p.matrix);
      width /= Math.sqrt(Math.abs(p.matrix[0] * p.matrix[3] - p.matrix[1] * p.matrix[2])) || 1;
    }
    ctx.strokeStyle = p.style;
    ctx.lineWidth = width;
    ctx.lineCap = ['butt', 'round', 'square'][s[1]];
    ctx.lineJoin = ['miter', 'round', 'bevel'][s[2]];
    ctx.miterLimit = s[3];
    ctx.globalAlpha = s[4];
    ctx.stroke();
    ctx.restore();
  },

  owl_gfx_text__deps: ['$OwlGfx'],
  owl_gfx_text: function(style, text, textLength, draw, size) {
    var s = HEAPF64.subarray(style >> 3, (style >> 3) + 12);
    var font = OwlGfx.fontOf(s);
    var wrap = s[10];
    var l = OwlGfx.layout(font, UTF8ToString(text, textLength), wrap);
    var step = l.lineHeight + s[5];
    HEAPF64[size >> 3] = l.width;
    HEAPF64[(size >> 3) + 1] = l.lines.length * l.lineHeight + Math.max(0, l.lines.length - 1) * s[5];
    if (!draw) return;
    var ctx = OwlGfx.top().ctx;
    var box = wrap > 0 ? wrap : l.width;
    ctx.save();
    ctx.font = font;
    ctx.textBaseline = 'alphabetic';
    ctx.fillStyle = OwlGfx.rgba(s[6], s[7], s[8], s[9]);
    ctx.globalAlpha = s[11];
    l.lines.forEach(function(line, i) {
      var x = s[4] === 1 ? (box - line.width) / 2 : s[4] === 2 ? box - line.width : 0;
      ctx.fillText(line.text, x, i * step + l.ascent);
    });
    ctx.restore();
  },

  owl_gfx_image_new__deps: ['$OwlGfx'],
  owl_gfx_image_new: function(width, height) {
    var id = OwlGfx.nextId++;
    OwlGfx.images.set(id, OwlGfx.imageCanvas(Math.max(width, 1), Math.max(height, 1)));
    return id;
  },

  owl_gfx_image_free__deps: ['$OwlGfx'],
  owl_gfx_image_free: function(image) {
    var canvas = OwlGfx.images.get(image);
    if (!canvas) return;
    OwlGfx.images.delete(image);
    OwlGfx.spare(canvas);
  },

  owl_gfx_image_begin__deps: ['$OwlGfx'],
  owl_gfx_image_begin: function(image) {
    var canvas = OwlGfx.images.get(image);
    var ctx = OwlGfx.context(canvas);
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    OwlGfx.stack.push({ctx: ctx, canvas: canvas, ox: 0, oy: 0, width: canvas.width, height: canvas.height,
                       empty: false, image: true});
  },

  owl_gfx_image_end__deps: ['$OwlGfx'],
  owl_gfx_image_end: function() {
    if (OwlGfx.stack.length > 1) OwlGfx.stack.pop();
  },

  owl_gfx_image_draw__deps: ['$OwlGfx'],
  owl_gfx_image_draw: function(image, alpha, smooth) {
    var canvas = OwlGfx.images.get(image);
    if (!canvas) return;
    var ctx = OwlGfx.top().ctx;
    ctx.globalAlpha = alpha;
    ctx.imageSmoothingEnabled = true;
    ctx.imageSmoothingQuality = smooth === 2 ? 'medium' : 'low';
    ctx.drawImage(canvas, 0, 0);
    ctx.globalAlpha = 1;
  },

  owl_gfx_image_erase__deps: ['$OwlGfx'],
  owl_gfx_image_erase: function(image) {
    var canvas = OwlGfx.images.get(image);
    if (!canvas) return;
    var ctx = OwlGfx.top().ctx;
    ctx.globalCompositeOperation = 'destination-out';
    ctx.drawImage(canvas, 0, 0);
    ctx.globalCompositeOperation = 'source-over';
  },

  owl_gfx_group_begin__deps: ['$OwlGfx'],
  owl_gfx_group_begin: function(x, y, width, height) {
    var empty = width <= 0 || height <= 0;
    var w = Math.max(width, 1), h = Math.max(height, 1);
    var canvas = OwlGfx.layer(w, h);
    var ctx = OwlGfx.context(canvas);
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.globalCompositeOperation = 'source-over';
    ctx.clearRect(0, 0, w, h);
    OwlGfx.stack.push({ctx: ctx, canvas: canvas, ox: x, oy: y, width: w, height: h, empty: empty});
  },

  owl_gfx_group_end__deps: ['$OwlGfx'],
  owl_gfx_group_end: function(alpha, r, g, b, amount) {
    var entry = OwlGfx.stack.pop();
    if (amount > 0) {
      // Each pixel moves toward the tint, keeping its coverage.
      var ctx = entry.ctx;
      ctx.save();
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalCompositeOperation = 'source-atop';
      ctx.fillStyle = OwlGfx.rgba(r, g, b, amount);
      ctx.fillRect(0, 0, entry.width, entry.height);
      ctx.restore();
    }
    OwlGfx.composite(entry, alpha);
    OwlGfx.releaseLayer(entry);
  },

  owl_gfx_groups_masked__deps: ['$OwlGfx'],
  owl_gfx_groups_masked: function() {
    var mask = OwlGfx.stack.pop(), content = OwlGfx.stack.pop();
    // Both layers were begun under the same clip, so they cover the same box.
    var ctx = content.ctx;
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalCompositeOperation = 'destination-in';
    ctx.drawImage(mask.canvas, 0, 0, mask.width, mask.height, mask.ox - content.ox, mask.oy - content.oy,
                  mask.width, mask.height);
    ctx.restore();
    OwlGfx.composite(content, 1);
    OwlGfx.releaseLayer(mask);
    OwlGfx.releaseLayer(content);
  },
});
