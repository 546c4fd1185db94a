// Reading the clip library from its JSON files. Every fault becomes a
// LoadError that says where it is; nothing here throws or gives up early, so
// one run of asset-check lists all that is wrong.
#include "loader.h"

#include <algorithm>
#include <map>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "read_file.h"
#include "svg.h"
#include "tween.h"

namespace rt {

std::string LoadError::text() const {
  std::string out;
  if (!file.empty()) out += file + ": ";
  if (!symbol.empty()) out += "symbol '" + symbol + "': ";
  if (!field.empty()) out += "field '" + field + "': ";
  return out + message;
}

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Far beyond any timeline; keeps frame arithmetic well inside int.
constexpr int kMaxFrames = 100000;
constexpr double kDefaultIconSize = 32;

std::string join(const std::string& path, std::string_view key) {
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}
std::string indexed(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }
std::string inQuotes(std::string_view s) { return "'" + std::string(s) + "'"; }

// Collects the faults of one file, under the symbol being read.
class Faults {
 public:
  Faults(std::vector<LoadError>& out, std::string file) : out_(out), file_(std::move(file)) {}
  void add(std::string field, std::string message) {
    out_.push_back({file_, symbol_, std::move(field), std::move(message)});
  }
  void setSymbol(std::string symbol) { symbol_ = std::move(symbol); }
  const std::string& file() const { return file_; }

 private:
  std::vector<LoadError>& out_;
  std::string file_;
  std::string symbol_;
};

// One JSON object with typed getters; a value of the wrong type is reported
// under its path and read as absent.
class Fields {
 public:
  Fields(const json& obj, std::string path, Faults& faults) : obj_(obj), path_(std::move(path)), faults_(faults) {}

  const std::string& path() const { return path_; }
  std::string path(std::string_view key) const { return join(path_, key); }
  void fail(std::string_view key, std::string message) const { faults_.add(path(key), std::move(message)); }
  void failHere(std::string message) const { faults_.add(path_, std::move(message)); }

  const json* find(std::string_view key) const {
    auto it = obj_.find(key);
    return it == obj_.end() ? nullptr : &*it;
  }
  bool has(std::string_view key) const { return find(key) != nullptr; }
  bool isObject() const { return obj_.is_object(); }

  std::optional<double> number(std::string_view key) const {
    const json* v = find(key);
    if (!v) return std::nullopt;
    if (!v->is_number() || !std::isfinite(v->get<double>())) {
      fail(key, "must be a number");
      return std::nullopt;
    }
    return v->get<double>();
  }
  std::optional<double> positive(std::string_view key) const {
    auto v = number(key);
    if (v && !(*v > 0)) {
      fail(key, "must be above 0");
      return std::nullopt;
    }
    return v;
  }
  // A frame number or a count of frames.
  std::optional<int> frameNumber(std::string_view key) const {
    const json* v = find(key);
    return v ? frameNumberOf(*v, path(key)) : std::nullopt;
  }
  std::optional<int> frameNumberOf(const json& v, const std::string& where) const {
    double d = v.is_number() ? v.get<double>() : 0;
    if (!v.is_number() || d != std::floor(d) || d < 1 || d > kMaxFrames) {
      faults_.add(where, "must be a whole number from 1 to " + std::to_string(kMaxFrames));
      return std::nullopt;
    }
    return static_cast<int>(d);
  }
  std::optional<bool> flag(std::string_view key) const {
    const json* v = find(key);
    if (!v) return std::nullopt;
    if (!v->is_boolean()) {
      fail(key, "must be true or false");
      return std::nullopt;
    }
    return v->get<bool>();
  }
  std::optional<std::string> string(std::string_view key) const {
    const json* v = find(key);
    if (!v) return std::nullopt;
    if (!v->is_string()) {
      fail(key, "must be a string");
      return std::nullopt;
    }
    return v->get<std::string>();
  }
  std::optional<Color> color(std::string_view key) const {
    auto s = string(key);
    if (!s) return std::nullopt;
    auto c = parseColor(*s);
    if (!c) fail(key, inQuotes(*s) + " is not a colour");
    return c;
  }
  // An object or list under `key`, or null (reported when it has another type).
  const json* child(std::string_view key, json::value_t type, const char* what) const {
    const json* v = find(key);
    if (v && v->type() != type) {
      fail(key, std::string("must be ") + what);
      return nullptr;
    }
    return v;
  }

  // Every field whose name is not allowed, to catch typos such as "rotaton".
  std::vector<std::string> unknown(const std::vector<std::string_view>& allowed,
                                   const std::vector<std::string_view>& also = {}) const {
    std::vector<std::string> out;
    if (!obj_.is_object()) return out;
    for (const auto& item : obj_.items()) {
      auto known = [&](std::string_view k) { return k == item.key(); };
      if (std::none_of(allowed.begin(), allowed.end(), known) && std::none_of(also.begin(), also.end(), known))
        out.push_back(item.key());
    }
    return out;
  }
  void rejectUnknown(const std::vector<std::string_view>& allowed,
                     const std::vector<std::string_view>& also = {}) const {
    for (const std::string& key : unknown(allowed, also)) fail(key, "unknown field");
  }

 private:
  const json& obj_;
  std::string path_;
  Faults& faults_;
};

// Fields of an element, by group.
const std::vector<std::string_view> kSources = {"symbol", "svg", "icon", "text"};
const std::vector<std::string_view> kElementFields = {"symbol", "svg",     "icon",  "text",       "name",   "key",
                                                      "x",      "y",       "scale", "scaleX",     "scaleY", "rotation",
                                                      "alpha",  "visible", "tint",  "tintAmount", "hand",   "cache"};
const std::vector<std::string_view> kTextFields = {"font",  "color",  "bold", "italic", "align",
                                                   "width", "height", "wrap", "leading"};
const std::vector<std::string_view> kKeyframeFields = {"frame", "duration", "tween", "ease"};

bool isIn(const std::vector<std::string_view>& list, std::string_view key) {
  return std::find(list.begin(), list.end(), key) != list.end();
}

// nlohmann keeps the last of two equal keys without a word; an artist who
// copies a symbol and forgets to rename it should hear of it.
class RepeatedKeys {
 public:
  bool see(json::parse_event_t event, const json& parsed) {
    using E = json::parse_event_t;
    switch (event) {
      case E::object_start:
      case E::array_start:
        enterElement();
        stack_.push_back({event == E::object_start, {}, {}, 0});
        break;
      case E::object_end:
      case E::array_end:
        if (!stack_.empty()) stack_.pop_back();
        break;
      case E::key:
        if (!stack_.empty() && parsed.is_string()) {
          stack_.back().step = parsed.get<std::string>();
          if (!stack_.back().keys.insert(stack_.back().step).second) found_.push_back(currentPath());
        }
        break;
      case E::value:
        enterElement();
        break;
    }
    return true;
  }
  // Each repeat as the steps to it: keys, and "[i]" for list items.
  const std::vector<std::vector<std::string>>& found() const { return found_; }

 private:
  struct Level {
    bool object;
    std::set<std::string> keys;
    std::string step;  // current key, or "[i]" of the current item
    size_t items;
  };
  void enterElement() {
    if (!stack_.empty() && !stack_.back().object)
      stack_.back().step = "[" + std::to_string(stack_.back().items++) + "]";
  }
  std::vector<std::string> currentPath() const {
    std::vector<std::string> steps;
    for (const Level& l : stack_) steps.push_back(l.step);
    return steps;
  }
  std::vector<Level> stack_;
  std::vector<std::vector<std::string>> found_;
};

std::string fieldPathOf(std::vector<std::string>::const_iterator from, std::vector<std::string>::const_iterator to) {
  std::string out;
  for (auto it = from; it != to; ++it) out += (out.empty() || it->front() == '[') ? *it : "." + *it;
  return out;
}

// "malformed JSON at line 3, column 7: <reason>", from the parser's byte offset.
std::string describeParseError(const std::string& text, const json::parse_error& e) {
  const size_t end = std::min<size_t>(e.byte, text.size());
  size_t line = 1, lineStart = 0;
  for (size_t i = 0; i + 1 < end; ++i)
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  const size_t column = std::max<size_t>(1, end - lineStart);
  std::string what = e.what();
  size_t colon = what.find(": ", what.find("parse error"));
  std::string reason = colon == std::string::npos ? what : what.substr(colon + 2);
  return "malformed JSON at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + reason;
}

struct Context {
  Library& lib;
  const IconSource* icons;
  fs::path dir;  // of the file being read: .svg files are relative to it
  Faults& faults;
};

// A key as written, before its frames are settled.
struct DraftKey {
  Fields fields;
  std::optional<int> frame, duration;
  int start = 1;
};

// Reads one symbol; inline art goes into the library as it is met.
class SymbolReader {
 public:
  SymbolReader(Context& ctx, std::string name) : ctx_(ctx), name_(std::move(name)) {}

  Symbol read(const json& value) {
    Symbol s;
    s.name = name_;
    s.sourceFile = ctx_.faults.file();
    Fields f(value, "", ctx_.faults);
    const bool isArt = f.has("svg") || f.has("file") || f.has("icon");
    const bool isClip = f.has("layers") || f.has("frames") || f.has("positions") || f.has("children");
    if (isArt && isClip) {
      f.failHere("is either art (svg, file, icon) or a clip (layers, frames, children), not both");
    } else if (isArt) {
      s.kind = Symbol::Kind::Art;
      s.art = readArt(f);
    } else if (isClip) {
      readClip(f, s);
    } else {
      f.failHere("has neither art (svg, file, icon) nor a timeline (layers, frames, children)");
    }
    if (!s.art && s.kind == Symbol::Kind::Art) s.art = std::make_shared<VectorArt>();
    return s;
  }

 private:
  ArtPtr readArt(const Fields& f) {
    f.rejectUnknown({"svg", "file", "icon", "size"});
    if (f.has("svg") + f.has("file") + f.has("icon") > 1) f.failHere("takes only one of svg, file, icon");
    if (f.has("size") && !f.has("icon")) f.fail("size", "only icon art takes a size");
    if (auto svg = f.string("svg")) return parseArt(*svg, f, "svg", "");
    if (auto file = f.string("file")) {
      std::string text;
      if (!readWholeFile(ctx_.dir / *file, text)) {
        f.fail("file", "cannot read " + *file);
        return nullptr;
      }
      return parseArt(text, f, "file", *file + ": ");
    }
    if (f.has("icon")) return readIcon(f);
    return nullptr;
  }

  ArtPtr parseArt(const std::string& text, const Fields& f, std::string_view key, const std::string& prefix) {
    SvgResult r = parseSvg(text);
    if (!r.art) f.fail(key, prefix + (r.error.empty() ? "malformed SVG" : r.error));
    return r.art;
  }

  ArtPtr readIcon(const Fields& f) {
    auto name = f.string("icon");
    double size = f.positive("size").value_or(kDefaultIconSize);
    if (!name) return nullptr;
    if (!ctx_.icons || !ctx_.icons->isOpen()) {
      f.fail("icon", "uses icon " + inQuotes(*name) + " but no icon set is open");
      return nullptr;
    }
    if (!ctx_.icons->has(*name)) {
      f.fail("icon", "unknown icon " + inQuotes(*name));
      return nullptr;
    }
    std::string error;
    ArtPtr art = ctx_.icons->icon(*name, size, &error);
    if (!art) f.fail("icon", error);
    return art;
  }

  void readClip(const Fields& f, Symbol& s) {
    s.kind = Symbol::Kind::Clip;
    const json* frames = f.find("frames");
    const bool framesList = frames && frames->is_array();
    if (f.has("layers") + f.has("children") + framesList + f.has("positions") > 1) {
      f.failHere("takes only one of layers, a list of frames, positions, or children");
      return;
    }
    if (f.has("children")) {
      f.rejectUnknown({"children", "labels", "stops", "cache"});
      readChildren(f, s);
    } else if (framesList) {
      f.rejectUnknown({"frames", "labels", "stops", "cache"});
      std::vector<FrameList> lists;
      for (size_t i = 0; i < frames->size(); ++i) lists.push_back({&(*frames)[i], indexed(f.path("frames"), i)});
      readFrameLists(f, s, lists, "frames");
    } else if (f.has("positions")) {
      f.rejectUnknown({"positions", "labels", "stops", "cache"});
      readPositions(f, s);
    } else {
      f.rejectUnknown({"frames", "layers", "labels", "stops", "cache"});
      readLayers(f, s);
    }
    s.cacheAsBitmap = f.flag("cache").value_or(false);
    readLabels(f, s);
    readStops(f, s);
  }

  // The full form: layers of keyframes.
  void readLayers(const Fields& f, Symbol& s) {
    const std::optional<int> count = f.frameNumber("frames");
    std::vector<std::vector<DraftKey>> drafts;
    if (const json* layers = f.child("layers", json::value_t::array, "a list of layers")) {
      for (size_t i = 0; i < layers->size(); ++i) {
        Fields lf((*layers)[i], indexed("layers", i), ctx_.faults);
        // A broken layer still takes its place, so later layers keep their numbers.
        if (!lf.isObject()) lf.failHere("must be an object");
        s.layers.push_back(lf.isObject() ? readLayerHead(lf) : Layer{});
        drafts.push_back(lf.isObject() ? draftKeys(lf) : std::vector<DraftKey>{});
      }
    }
    int end = 1;
    for (const auto& keys : drafts)
      if (!keys.empty()) end = std::max(end, keys.back().start + keys.back().duration.value_or(1) - 1);
    s.frames = count.value_or(end);
    for (size_t i = 0; i < drafts.size(); ++i) settleKeys(drafts[i], s.frames, s.layers[i], layerLabel(s.layers[i], i));
    checkLayerNames(s, "layers");
    checkMasks(s);
  }

  Layer readLayerHead(const Fields& lf) {
    Layer layer;
    lf.rejectUnknown({"name", "keys", "mask", "maskedBy"});
    layer.name = lf.string("name").value_or("");
    layer.maskedBy = lf.string("maskedBy").value_or("");
    layer.isMask = lf.flag("mask").value_or(false);
    return layer;
  }

  // Keys with their start frames settled and those out of order dropped.
  std::vector<DraftKey> draftKeys(const Fields& lf) {
    std::vector<DraftKey> kept;
    const json* keys = lf.child("keys", json::value_t::array, "a list of keyframes");
    if (!keys) return kept;
    for (size_t k = 0; k < keys->size(); ++k) {
      Fields kf((*keys)[k], indexed(lf.path("keys"), k), ctx_.faults);
      if (!kf.isObject()) {
        kf.failHere("must be an object");
        continue;
      }
      DraftKey d{kf, kf.frameNumber("frame"), kf.frameNumber("duration")};
      if (kept.empty()) {
        d.start = d.frame.value_or(1);
      } else {
        const DraftKey& prev = kept.back();
        const int prevEnd = prev.start + prev.duration.value_or(1);  // first frame after it
        d.start = d.frame.value_or(prevEnd);
        if (d.start <= prev.start) {
          kf.fail("frame", "frame " + std::to_string(d.start) + " is not after the previous key's frame " +
                               std::to_string(prev.start));
          continue;
        }
        if (prev.duration && d.start < prevEnd) {
          kf.fail("frame", "frame " + std::to_string(d.start) + " overlaps the previous key, which runs to frame " +
                               std::to_string(prevEnd - 1));
          continue;
        }
      }
      kept.push_back(d);
    }
    return kept;
  }

  // Durations run up to the next key or the end of the clip.
  void settleKeys(const std::vector<DraftKey>& drafts, int frames, Layer& layer, const std::string& label) {
    for (size_t k = 0; k < drafts.size(); ++k) {
      const DraftKey& d = drafts[k];
      if (d.start > frames) {
        d.fields.fail("frame", "frame " + std::to_string(d.start) + " is past the end of the clip (" +
                                   std::to_string(frames) + " frames)");
        continue;
      }
      const int untilNext = (k + 1 < drafts.size() ? std::min(drafts[k + 1].start, frames + 1) : frames + 1) - d.start;
      Keyframe key;
      key.frame = d.start;
      key.duration = d.duration.value_or(untilNext);
      if (key.frame + key.duration - 1 > frames) {
        d.fields.fail("duration", "runs to frame " + std::to_string(key.frame + key.duration - 1) +
                                      ", past the end of the clip (" + std::to_string(frames) + " frames)");
        key.duration = frames - key.frame + 1;
      }
      key.tween = d.fields.flag("tween").value_or(false);
      if (auto ease = d.fields.string("ease")) {
        if (easeByName(*ease))
          key.ease = *ease;
        else
          d.fields.fail("ease", "unknown ease " + inQuotes(*ease));
      }
      key.element = readElement(d.fields, label, key.frame, kKeyframeFields);
      layer.keys.push_back(std::move(key));
    }
  }

  // One frame's list of elements (null: an empty frame) and where it stands in the file.
  struct FrameList {
    const json* elements;
    std::string where;
  };

  // The frames form: element j of each frame goes on layer j; runs of equal
  // elements on a layer make one keyframe, so their instance persists.
  void readFrameLists(const Fields& f, Symbol& s, const std::vector<FrameList>& frames, const char* field) {
    if (frames.empty()) f.fail(field, "needs at least one frame");
    if (frames.size() > kMaxFrames) f.fail(field, "has more than " + std::to_string(kMaxFrames) + " frames");
    size_t layerCount = 0;
    for (const FrameList& frame : frames) {
      if (!frame.elements) continue;
      if (frame.elements->is_array())
        layerCount = std::max(layerCount, frame.elements->size());
      else
        ctx_.faults.add(frame.where, "must be a list of elements");
    }
    s.frames = std::max<int>(1, static_cast<int>(std::min<size_t>(frames.size(), kMaxFrames)));
    s.layers.resize(layerCount);
    for (size_t j = 0; j < layerCount; ++j) {
      const json* previous = nullptr;
      for (size_t i = 0; i < static_cast<size_t>(s.frames) && i < frames.size(); ++i) {
        const json* list = frames[i].elements;
        const json* e = list && list->is_array() && j < list->size() ? &(*list)[j] : nullptr;
        auto& keys = s.layers[j].keys;
        if (!keys.empty() && (e == previous || (e && previous && *e == *previous))) {
          ++keys.back().duration;
          continue;
        }
        Keyframe key;
        key.frame = static_cast<int>(i) + 1;
        if (e) {
          Fields ef(*e, indexed(frames[i].where, j), ctx_.faults);
          key.element = readElement(ef, std::to_string(j), key.frame, {});
        }
        keys.push_back(std::move(key));
        previous = e;
      }
    }
  }

  // The positions form of a level's clip: frames keyed by their number
  // ("1", "44", "101"); the frames between them are empty.
  void readPositions(const Fields& f, Symbol& s) {
    const json* positions = f.child("positions", json::value_t::object, "an object of frames by number");
    if (!positions) return;
    std::map<int, const json*> byNumber;
    for (const auto& [key, list] : positions->items()) {
      const bool digits = !key.empty() && key.size() <= 6 && key.find_first_not_of("0123456789") == std::string::npos;
      const int n = digits ? std::stoi(key) : 0;
      if (n < 1 || n > kMaxFrames) {
        ctx_.faults.add(f.path("positions") + "." + key, "must be a frame number from 1 to " + std::to_string(kMaxFrames));
        continue;
      }
      byNumber[n] = &list;
    }
    std::vector<FrameList> frames;
    if (!byNumber.empty()) frames.resize(static_cast<size_t>(byNumber.rbegin()->first), {nullptr, ""});
    for (const auto& [n, list] : byNumber)
      frames[static_cast<size_t>(n - 1)] = {list, f.path("positions") + "." + std::to_string(n)};
    readFrameLists(f, s, frames, "positions");
  }

  // One frame, one layer per element (named after it).
  void readChildren(const Fields& f, Symbol& s) {
    s.frames = 1;
    const json* children = f.child("children", json::value_t::array, "a list of elements");
    if (!children) return;
    for (size_t i = 0; i < children->size(); ++i) {
      Fields ef((*children)[i], indexed("children", i), ctx_.faults);
      Layer layer;
      if (const json* name = ef.find("name"); name && name->is_string()) layer.name = name->get<std::string>();
      Keyframe key;
      key.element = readElement(ef, layerLabel(layer, i), 1, {});
      layer.keys.push_back(std::move(key));
      s.layers.push_back(std::move(layer));
    }
    checkLayerNames(s, "children");
  }

  static std::string layerLabel(const Layer& layer, size_t index) {
    return layer.name.empty() ? std::to_string(index) : layer.name;
  }

  std::optional<Placement> readElement(const Fields& f, const std::string& layer, int frame,
                                       const std::vector<std::string_view>& keyframeFields) {
    if (!f.isObject()) {
      f.failHere("must be an object");
      return std::nullopt;
    }
    std::vector<std::string> sources;
    for (std::string_view src : kSources)
      if (f.has(src)) sources.emplace_back(src);
    const bool isText = f.has("text"), isIcon = f.has("icon");
    for (const std::string& key : f.unknown(kElementFields, keyframeFields)) {
      if (isIn(kTextFields, key) && !isText) {
        f.fail(key, "only a text element takes this field");
      } else if (key == "size" && !isText && !isIcon) {
        f.fail(key, "only an icon or text element takes this field");
      } else if (!isIn(kTextFields, key) && key != "size") {
        f.fail(key, "unknown field");
      }
    }
    if (sources.size() > 1) {
      f.failHere("has more than one source: " + sources[0] + " and " + sources[1]);
      return std::nullopt;
    }
    if (sources.empty()) {
      if (!f.unknown(keyframeFields).empty())
        f.failHere("is empty (no symbol, svg, icon or text) but sets element fields");
      return std::nullopt;
    }

    Placement p;
    p.name = f.string("name").value_or("");
    if (auto sym = f.string("symbol")) {
      if (sym->empty()) f.fail("symbol", "must name a symbol");
      p.symbol = *sym;
    } else if (auto svg = f.string("svg")) {
      p.symbol = addInlineArt(f, parseArt(*svg, f, "svg", ""), layer, frame);
    } else if (isIcon) {
      p.symbol = addInlineArt(f, readIcon(f), layer, frame);
    } else if (isText) {
      p.text = readText(f);
    }
    p.key = f.string("key").value_or(!p.name.empty()     ? p.name
                                     : !p.symbol.empty() ? p.symbol
                                                         : "@" + std::to_string(frame));
    p.look = readLook(f);
    p.handCursor = f.flag("hand").value_or(false);
    p.cacheAsBitmap = f.flag("cache").value_or(false);
    return p;
  }

  // Inline art becomes a symbol of its own, named after its clip, layer and frame.
  std::string addInlineArt(const Fields& f, ArtPtr art, const std::string& layer, int frame) {
    Symbol s;
    s.name = name_ + "/" + layer + "/" + std::to_string(frame);
    s.kind = Symbol::Kind::Art;
    s.sourceFile = ctx_.faults.file();
    s.art = art ? art : std::make_shared<VectorArt>();
    std::string name = s.name;
    if (!ctx_.lib.addSymbol(std::move(s))) f.failHere("its inline art is named " + inQuotes(name) + ", which is taken");
    return name;
  }

  TextTemplate readText(const Fields& f) {
    TextTemplate t;
    t.text = f.string("text").value_or("");
    if (auto font = f.string("font")) {
      if (*font == "text" || *font == "display")
        t.style.font = *font;
      else
        f.fail("font", "must be \"text\" or \"display\"");
    }
    t.style.size = f.positive("size").value_or(t.style.size);
    t.style.color = f.color("color").value_or(t.style.color);
    t.style.bold = f.flag("bold").value_or(false);
    t.style.italic = f.flag("italic").value_or(false);
    if (auto align = f.string("align")) {
      if (*align == "left")
        t.style.align = TextAlign::Left;
      else if (*align == "center")
        t.style.align = TextAlign::Center;
      else if (*align == "right")
        t.style.align = TextAlign::Right;
      else
        f.fail("align", "must be left, center or right");
    }
    t.style.leading = f.number("leading").value_or(0);
    t.width = f.positive("width").value_or(t.width);
    t.height = f.positive("height").value_or(t.height);
    t.wordWrap = f.flag("wrap").value_or(true);
    return t;
  }

  static PlacementLook readLook(const Fields& f) {
    PlacementLook look;
    look.x = f.number("x").value_or(0);
    look.y = f.number("y").value_or(0);
    const double scale = f.number("scale").value_or(1);
    look.scaleX = f.number("scaleX").value_or(scale);
    look.scaleY = f.number("scaleY").value_or(scale);
    look.rotation = f.number("rotation").value_or(0);
    look.alpha = f.number("alpha").value_or(1);
    look.visible = f.flag("visible").value_or(true);
    auto tint = f.color("tint");
    look.tint = tint.value_or(Color{});
    // A tint alone means the whole colour.
    look.tintAmount = f.number("tintAmount").value_or(tint ? 1 : 0);
    return look;
  }

  void readLabels(const Fields& f, Symbol& s) {
    const json* labels = f.child("labels", json::value_t::object, "an object of label: frame");
    if (!labels) return;
    for (const auto& item : labels->items()) {
      std::string where = f.path("labels") + "." + item.key();
      if (auto frame = f.frameNumberOf(item.value(), where)) {
        if (*frame > s.frames)
          ctx_.faults.add(where, pastEnd(*frame, s.frames));
        else
          s.labels[item.key()] = *frame;
      }
    }
  }

  void readStops(const Fields& f, Symbol& s) {
    const json* stops = f.find("stops");
    if (!stops) return;
    if (stops->is_string() && stops->get<std::string>() == "all") {
      for (int i = 1; i <= s.frames; ++i) s.stops.push_back(i);
      return;
    }
    if (!stops->is_array()) {
      f.fail("stops", "must be a list of frames or \"all\"");
      return;
    }
    for (size_t i = 0; i < stops->size(); ++i) {
      std::string where = indexed("stops", i);
      if (auto frame = f.frameNumberOf((*stops)[i], where)) {
        if (*frame > s.frames)
          ctx_.faults.add(where, pastEnd(*frame, s.frames));
        else
          s.stops.push_back(*frame);
      }
    }
  }

  static std::string pastEnd(int frame, int frames) {
    return "frame " + std::to_string(frame) + " is past the end of the clip (" + std::to_string(frames) + " frames)";
  }

  void checkLayerNames(const Symbol& s, const std::string& list) {
    std::set<std::string> seen;
    for (size_t i = 0; i < s.layers.size(); ++i) {
      const std::string& name = s.layers[i].name;
      if (!name.empty() && !seen.insert(name).second)
        ctx_.faults.add(indexed(list, i) + ".name", "another layer is already named " + inQuotes(name));
    }
  }

  void checkMasks(const Symbol& s) {
    for (size_t i = 0; i < s.layers.size(); ++i) {
      const std::string& mask = s.layers[i].maskedBy;
      if (mask.empty()) continue;
      auto it = std::find_if(s.layers.begin(), s.layers.end(), [&](const Layer& l) { return l.name == mask; });
      std::string where = indexed("layers", i) + ".maskedBy";
      if (it == s.layers.end())
        ctx_.faults.add(where, "no layer named " + inQuotes(mask));
      else if (!it->isMask)
        ctx_.faults.add(where, "layer " + inQuotes(mask) + " is not a mask (\"mask\": true)");
    }
  }

  Context& ctx_;
  std::string name_;
};

void reportRepeatedKeys(const RepeatedKeys& repeats, Faults& faults) {
  for (const auto& steps : repeats.found()) {
    if (steps.size() >= 2 && steps[0] == "symbols") {
      faults.setSymbol(steps[1]);
      if (steps.size() == 2)
        faults.add("", "defined twice in this file");
      else
        faults.add(fieldPathOf(steps.begin() + 2, steps.end()), "given twice");
    } else {
      faults.setSymbol("");
      faults.add(fieldPathOf(steps.begin(), steps.end()), "given twice");
    }
  }
  faults.setSymbol("");
}

void readSymbols(Context& ctx, const json& root) {
  if (!root.is_object()) {
    ctx.faults.add("", "must hold an object with \"symbols\"");
    return;
  }
  Fields top(root, "", ctx.faults);
  top.rejectUnknown({"symbols"});
  const json* symbols = top.child("symbols", json::value_t::object, "an object of symbols by name");
  if (!symbols) {
    if (!top.has("symbols")) ctx.faults.add("", "has no \"symbols\"");
    return;
  }
  for (const auto& item : symbols->items()) {
    ctx.faults.setSymbol(item.key());
    if (item.key().empty()) {
      ctx.faults.add("", "a symbol needs a name");
    } else if (const Symbol* other = ctx.lib.symbol(item.key())) {
      ctx.faults.add("", "already defined in " + other->sourceFile);
    } else if (!item.value().is_object()) {
      ctx.faults.add("", "must be an object");
    } else {
      ctx.lib.addSymbol(SymbolReader(ctx, item.key()).read(item.value()));
    }
  }
  ctx.faults.setSymbol("");
}

}  // namespace

std::vector<LoadError> loadLibraryText(Library& lib, const std::string& text, const fs::path& folder,
                                       const std::string& shown, const IconSource* icons) {
  std::vector<LoadError> errors;
  Faults faults(errors, shown);
  RepeatedKeys repeats;
  json root;
  try {
    root = json::parse(text, [&repeats](int, json::parse_event_t e, json& parsed) { return repeats.see(e, parsed); });
  } catch (const json::parse_error& e) {
    faults.add("", describeParseError(text, e));
    return errors;
  } catch (const std::exception& e) {
    faults.add("", std::string("cannot read the file: ") + e.what());
    return errors;
  }
  reportRepeatedKeys(repeats, faults);
  Context ctx{lib, icons, folder, faults};
  readSymbols(ctx, root);
  return errors;
}

namespace {

std::vector<LoadError> loadFile(Library& lib, const fs::path& file, const std::string& shown, const IconSource* icons) {
  std::string text;
  if (!readWholeFile(file, text)) return {{shown, "", "", "cannot read the file"}};
  return loadLibraryText(lib, text, file.parent_path(), shown, icons);
}

// Where a layer is, for messages about what it places.
std::string describeLayer(const Layer& layer, size_t index) {
  return layer.name.empty() ? "layer " + std::to_string(index + 1) + " from the bottom"
                            : "layer " + inQuotes(layer.name);
}

// Clips that place each other in a ring would nest for ever.
class CycleFinder {
 public:
  CycleFinder(const Library& lib, std::vector<LoadError>& out) : lib_(lib), out_(out) {}
  void visit(const Symbol& s) {
    int& state = state_[s.name];
    if (state == kDone) return;
    if (state == kOpen) {
      auto from = std::find(path_.begin(), path_.end(), s.name);
      std::string ring;
      for (auto it = from; it != path_.end(); ++it) ring += *it + " > ";
      out_.push_back({s.sourceFile, s.name, "", "places itself: " + ring + s.name});
      return;
    }
    state = kOpen;
    path_.push_back(s.name);
    for (const Layer& layer : s.layers)
      for (const Keyframe& key : layer.keys)
        if (key.element)
          if (const Symbol* child = lib_.symbol(key.element->symbol); child && child->kind == Symbol::Kind::Clip)
            visit(*child);
    path_.pop_back();
    state_[s.name] = kDone;
  }

 private:
  static constexpr int kOpen = 1, kDone = 2;
  const Library& lib_;
  std::vector<LoadError>& out_;
  std::map<std::string, int> state_;
  std::vector<std::string> path_;
};

}  // namespace

std::vector<LoadError> loadLibraryFile(Library& lib, const fs::path& file, const IconSource* icons) {
  return loadFile(lib, file, file.filename().generic_string(), icons);
}

std::vector<LoadError> loadLibrary(Library& lib, const fs::path& dir, const IconSource* icons) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return {{dir.generic_string(), "", "", "not a directory"}};
  std::vector<fs::path> files;
  for (fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == ".json" && it->is_regular_file(ec)) files.push_back(it->path());
  }
  std::vector<LoadError> errors;
  if (ec) errors.push_back({dir.generic_string(), "", "", "cannot list the directory: " + ec.message()});
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    auto more = loadFile(lib, file, file.lexically_relative(dir).generic_string(), icons);
    errors.insert(errors.end(), more.begin(), more.end());
  }
  auto refs = checkReferences(lib);
  errors.insert(errors.end(), refs.begin(), refs.end());
  return errors;
}

std::vector<LoadError> checkReferences(const Library& lib) {
  std::vector<LoadError> errors;
  for (const auto& [name, s] : lib.symbols()) {
    // One line per missing name, at the first place that uses it.
    std::set<std::string> reported;
    for (size_t i = 0; i < s.layers.size(); ++i)
      for (const Keyframe& key : s.layers[i].keys) {
        if (!key.element || key.element->symbol.empty() || lib.symbol(key.element->symbol)) continue;
        if (!reported.insert(key.element->symbol).second) continue;
        errors.push_back({s.sourceFile, name, "",
                          describeLayer(s.layers[i], i) + " at frame " + std::to_string(key.frame) + " places " +
                              inQuotes(key.element->symbol) + ", which is not in the library"});
      }
  }
  CycleFinder cycles(lib, errors);
  for (const auto& [name, s] : lib.symbols())
    if (s.kind == Symbol::Kind::Clip) cycles.visit(s);
  return errors;
}

}  // namespace rt
