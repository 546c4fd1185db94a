/*
 * Turns SVG text into vector art. XmlReader makes a tree of elements, then Builder indexes their
 * ids and walks the tree, handing each element a copy of its parent's Context with style,
 * transform, opacity and clips. Shapes become art items in document order, with paints and clips
 * looked up by id as they are needed. Builder keeps pointers into the tree, so the tree must stay
 * in place until the art is built. Errors inside travel as exceptions, and the public functions at
 * the end turn them into results.
 */
#include "svg.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <numbers>
#include <set>

#include "number_text.h"

namespace rt {

namespace {

// Thrown inside the reader and the builder; parseSvg turns it into a message.
struct SvgError {
  // Complete as thrown, line number included, because parseSvg passes it on unchanged.
  std::string message;
};

// This bounds recursion as well: collectIds and visit go one call deeper for each level of
// nesting.
constexpr size_t kMaxDepth = 200;      // nesting of elements
constexpr size_t kMaxUseDepth = 16;    // <use> inside used elements
constexpr size_t kMaxVisits = 100000;  // what uses of uses may expand into

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Handles ASCII letters only, so the result does not depend on the locale.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && equalsNoCase(s.substr(0, prefix.size()), prefix);
}

// ---- Numbers as SVG writes them: "1.5.5" is 1.5 and .5, "-1-2" is -1 and -2.

class Scanner {
 public:
  // Only a view is held, so the text must outlive the scanner.
  explicit Scanner(std::string_view s) : s_(s) {}

  void skipSeparators() {
    while (pos_ < s_.size() && (isSpace(s_[pos_]) || s_[pos_] == ',')) ++pos_;
  }
  // This moves past separators, so after a false answer peek() is on the first character of the
  // next item.
  bool atEnd() {
    skipSeparators();
    return pos_ >= s_.size();
  }
  char peek() const { return pos_ < s_.size() ? s_[pos_] : '\0'; }
  void advance() { ++pos_; }
  size_t pos() const { return pos_; }
  std::string_view rest() const { return s_.substr(pos_); }

  // On failure nothing but the leading separators is consumed, so the caller can still look at the
  // text that did not fit.
  std::optional<double> number() {
    skipSeparators();
    size_t p = pos_;
    if (p < s_.size() && (s_[p] == '+' || s_[p] == '-')) ++p;
    size_t digits = 0;
    for (; p < s_.size() && isDigit(s_[p]); ++p) ++digits;
    if (p < s_.size() && s_[p] == '.')
      for (++p; p < s_.size() && isDigit(s_[p]); ++p) ++digits;
    // A sign or a dot alone is not a number; ".5" and "5." both are.
    if (digits == 0) return std::nullopt;
    if (p < s_.size() && (s_[p] == 'e' || s_[p] == 'E')) {
      // The exponent is taken only when digits follow it. In "2em" the e is left alone, giving 2
      // with "em" as the rest for parseLength to read as a unit.
      size_t q = p + 1;
      if (q < s_.size() && (s_[q] == '+' || s_[q] == '-')) ++q;
      if (q < s_.size() && isDigit(s_[q])) {
        while (q < s_.size() && isDigit(s_[q])) ++q;
        p = q;
      }
    }
    // A leading plus is left out of the text given to parseDouble; a minus stays.
    const size_t first = pos_ + (s_[pos_] == '+' ? 1 : 0);
    const std::optional<double> v = parseDouble(s_.substr(first, p - first));
    if (!v) return std::nullopt;
    pos_ = p;
    return v;
  }

  // Arc flags are single digits that need no separator: "a1 1 0 011 1".
  std::optional<bool> flag() {
    // One character is taken at a time because number() would swallow "011" whole, losing the
    // second flag and the coordinate after it.
    skipSeparators();
    const char c = peek();
    if (c != '0' && c != '1') return std::nullopt;
    ++pos_;
    return c == '1';
  }

 private:
  std::string_view s_;
  size_t pos_ = 0;
};

// One bad item rejects the whole list, while text with nothing but separators gives an empty list.
// Callers check the count themselves.
std::optional<std::vector<double>> numberList(std::string_view s) {
  Scanner in(s);
  std::vector<double> out;
  while (!in.atEnd()) {
    const auto v = in.number();
    if (!v) return std::nullopt;
    out.push_back(*v);
  }
  return out;
}

// A number or a percentage, as a fraction when it is a percentage.
std::optional<double> numberOrPercent(std::string_view s) {
  Scanner in(trim(s));
  auto v = in.number();
  if (!v) return std::nullopt;
  // The rest must be exactly "%" or nothing, so "50%" gives 0.5 but "50 %" and "50px" give none.
  const std::string_view unit = in.rest();
  if (unit == "%") return *v / 100;
  if (!unit.empty()) return std::nullopt;
  return v;
}

// A length with an optional unit; a percentage is of `percentOf`.
std::optional<double> parseLength(std::string_view s, double percentOf) {
  Scanner in(trim(s));
  const auto v = in.number();
  if (!v) return std::nullopt;
  // Factors to user units at 96 to the inch: "12pt" is 12 * 4 / 3 = 16. The em and ex are fixed at
  // 16 and 8, whatever the font, and a bare number counts as px.
  static const std::map<std::string_view, double> units{{"", 1},    {"px", 1},         {"pt", 4.0 / 3},
                                                        {"pc", 16}, {"mm", 96 / 25.4}, {"cm", 96 / 2.54},
                                                        {"in", 96}, {"em", 16},        {"ex", 8}};
  const std::string_view unit = in.rest();
  if (unit == "%") return *v / 100 * percentOf;
  const auto it = units.find(unit);
  if (it == units.end()) return std::nullopt;
  return *v * it->second;
}

// ---- Path data

struct PathError {
  // Holds no element or line, since path data can be parsed on its own. shapePath adds those when
  // the data came from an element.
  std::string message;
};

// Reads path data command by command into one Path. Good for a single parse(), which moves the
// path out.
class PathDataParser {
 public:
  explicit PathDataParser(std::string_view d) : in_(d) {}

  Path parse() {
    char cmd = 0;
    while (!in_.atEnd()) {
      const char c = in_.peek();
      if (isCommand(c)) {
        in_.advance();
        if (cmd == 0 && c != 'M' && c != 'm') fail(std::string("path data must start with a move, not '") + c + "'");
        cmd = c;
      } else if (cmd == 0) {
        fail(std::string("path data must start with a move, not '") + c + "'");
      } else if (!startsNumber(c) || cmd == 'Z' || cmd == 'z') {
        // A number repeats the last command, except after a close. A close reads no coordinates,
        // so letting a number through there would leave the scanner in place and the loop would
        // never end.
        fail(std::string("unexpected '") + c + "'");
      }
      // With "M0 0 10 0 10 10" the first pair moves, cmd becomes L, and the next two pairs arrive
      // here without a letter and draw two lines.
      run(cmd);
      // Coordinates after a move's first pair are lines.
      if (cmd == 'M') cmd = 'L';
      if (cmd == 'm') cmd = 'l';
    }
    return std::move(path_);
  }

 private:
  static bool isCommand(char c) { return std::string_view("MmLlHhVvCcSsQqTtAaZz").find(c) != std::string_view::npos; }
  static bool startsNumber(char c) { return isDigit(c) || c == '.' || c == '-' || c == '+'; }

  [[noreturn]] void fail(const std::string& what) const {
    throw PathError{what + " at offset " + std::to_string(in_.pos())};
  }

  double number(char cmd) {
    const auto v = in_.number();
    if (!v) fail(std::string("expected a number for '") + cmd + "'");
    return *v;
  }
  bool flag(char cmd) {
    const auto f = in_.flag();
    if (!f) fail(std::string("expected an arc flag (0 or 1) for '") + cmd + "'");
    return *f;
  }
  Point point(char cmd, bool relative) {
    // Declarators in one declaration are evaluated in order, so x is read before y.
    const double x = number(cmd), y = number(cmd);
    const Point cur = path_.currentPoint();
    return relative ? Point{cur.x + x, cur.y + y} : Point{x, y};
  }
  // The reflection of the last control point, when the previous command was of the same kind.
  Point smoothControl(char kind1, char kind2) const {
    const Point cur = path_.currentPoint();
    // previous_ is kept in upper case, so relative and absolute commands chain alike. After a
    // command of another kind the control point is simply the current point.
    if (previous_ != kind1 && previous_ != kind2) return cur;
    const Point c = path_.lastControl();
    // With the current point at (10, 0) and the last control at (8, 4), this gives (12, -4).
    return {2 * cur.x - c.x, 2 * cur.y - c.y};
  }

  void run(char cmd) {
    const bool rel = cmd >= 'a' && cmd <= 'z';
    // From here both cases share one branch, and rel alone tells whether coordinates are offsets.
    const char kind = static_cast<char>(rel ? cmd - 'a' + 'A' : cmd);
    const Point cur = path_.currentPoint();
    switch (kind) {
      case 'M':
        path_.moveTo(point(cmd, rel));
        break;
      case 'L':
        path_.lineTo(point(cmd, rel));
        break;
      case 'H': {
        const double x = number(cmd);
        path_.lineTo({rel ? cur.x + x : x, cur.y});
        break;
      }
      case 'V': {
        const double y = number(cmd);
        path_.lineTo({cur.x, rel ? cur.y + y : y});
        break;
      }
      case 'C': {
        // The points are read in order, and all three are relative to the same start, because
        // path_ does not move until cubicTo.
        const Point c1 = point(cmd, rel), c2 = point(cmd, rel), end = point(cmd, rel);
        path_.cubicTo(c1, c2, end);
        break;
      }
      case 'S': {
        const Point c1 = smoothControl('C', 'S');
        const Point c2 = point(cmd, rel), end = point(cmd, rel);
        path_.cubicTo(c1, c2, end);
        break;
      }
      case 'Q': {
        const Point c = point(cmd, rel), end = point(cmd, rel);
        path_.quadTo(c, end);
        break;
      }
      case 'T': {
        const Point c = smoothControl('Q', 'T');
        path_.quadTo(c, point(cmd, rel));
        break;
      }
      case 'A': {
        const double rx = number(cmd), ry = number(cmd), rotation = number(cmd);
        // Flags need their own reader, as they may be written with no separator between them or
        // before the end point.
        const bool large = flag(cmd), sweep = flag(cmd);
        path_.arcTo(rx, ry, rotation, large, sweep, point(cmd, rel));
        break;
      }
      default:
        // Only Z and z arrive here, since parse() lets no other letters through.
        path_.close();
        break;
    }
    // Set after the switch, because smoothControl still needs the command before this one.
    previous_ = kind;
  }

  Scanner in_;
  Path path_;
  char previous_ = 0;
};

// ---- Transforms

std::optional<Matrix> parseTransformList(std::string_view s, std::string& error) {
  // Each transform is multiplied on the right, so the last one written applies to a point first:
  // "translate(10, 0) scale(2)" takes x = 3 to 6 and then to 16.
  Matrix m;
  Scanner in(s);
  while (!in.atEnd()) {
    const std::string_view rest = in.rest();
    const size_t open = rest.find('(');
    const size_t close = rest.find(')');
    // The close must come after the open, or the length of the argument text below would wrap
    // round.
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) {
      error = "expected a transform such as translate(x, y)";
      return std::nullopt;
    }
    const std::string_view name = trim(rest.substr(0, open));
    const auto args = numberList(rest.substr(open + 1, close - open - 1));
    if (!args) {
      error = "bad number in " + std::string(name) + "()";
      return std::nullopt;
    }
    const auto& a = *args;
    const size_t n = a.size();
    const auto rad = [](double deg) { return deg * std::numbers::pi / 180; };
    Matrix t;
    if (name == "matrix" && n == 6) {
      t = {a[0], a[1], a[2], a[3], a[4], a[5]};
    } else if (name == "translate" && (n == 1 || n == 2)) {
      t = Matrix::translate(a[0], n == 2 ? a[1] : 0);
    } else if (name == "scale" && (n == 1 || n == 2)) {
      // A single number scales both axes, whereas a translate with a single number leaves y alone.
      t = Matrix::scale(a[0], n == 2 ? a[1] : a[0]);
    } else if (name == "rotate" && n == 1) {
      t = Matrix::rotate(rad(a[0]));
    } else if (name == "rotate" && n == 3) {
      // Read from the right: the centre moves to the origin, the turn happens there, and the
      // centre moves back.
      t = Matrix::translate(a[1], a[2]) * Matrix::rotate(rad(a[0])) * Matrix::translate(-a[1], -a[2]);
    } else if (name == "skewX" && n == 1) {
      // x grows with y by the tangent of the angle: skewX(45) takes (0, 1) to (1, 1).
      t = {1, 0, std::tan(rad(a[0])), 1, 0, 0};
    } else if (name == "skewY" && n == 1) {
      t = {1, std::tan(rad(a[0])), 0, 1, 0, 0};
    } else {
      error = "unknown transform " + std::string(name) + " with " + std::to_string(n) + " numbers";
      return std::nullopt;
    }
    m = m * t;
    // close counts from the start of rest, so close + 1 steps put the scanner just behind the
    // bracket.
    for (size_t i = 0; i <= close; ++i) in.advance();
  }
  return m;
}

// ---- XML

struct XmlElement {
  std::string name;
  // In document order, with entities decoded and each name once. Text between tags is not kept
  // anywhere in the element.
  std::vector<std::pair<std::string, std::string>> attrs;
  std::vector<XmlElement> children;
  // The line on which the opening tag starts, for messages.
  int line = 1;

  // The pointer leads into attrs, so it holds only while the element is neither changed nor moved.
  const std::string* attr(std::string_view key) const {
    for (const auto& [k, v] : attrs)
      if (k == key) return &v;
    return nullptr;
  }
  const std::string* href() const {
    const std::string* h = attr("href");
    // A plain href wins over the older xlink:href when both are written.
    return h ? h : attr("xlink:href");
  }
};

std::string describe(const XmlElement& e) {
  std::string s = "line " + std::to_string(e.line) + ": <" + e.name;
  if (const std::string* id = e.attr("id")) s += " id=\"" + *id + "\"";
  return s + ">";
}

// Expects a code point up to 0x10ffff, which numericEntity ensures. Each following byte carries
// six bits: 0xe9 becomes 0xc3 0xa9.
void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xc0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xe0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  }
}

// Takes what stands between "&#" and ";", so "65" and "x41" both give 0x41.
std::optional<uint32_t> numericEntity(std::string_view digits) {
  const bool hex = !digits.empty() && (digits[0] == 'x' || digits[0] == 'X');
  if (hex) digits.remove_prefix(1);
  uint32_t cp = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
  // The end check rejects trailing characters as in "65a", and ec covers numbers too large for 32
  // bits.
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || cp > 0x10ffff) return std::nullopt;
  return cp;
}

// Makes one pass over the text with pos_ moving only forward. It holds a view, so the text must
// outlive the reader.
class XmlReader {
 public:
  explicit XmlReader(std::string_view text) : text_(text) {}

  // The top-level elements of the text.
  std::vector<XmlElement> read() {
    std::vector<XmlElement> stack(1);  // stack[0] holds the top level
    while (true) {
      // Jumping to the next '<' is what drops the text between tags.
      const size_t lt = text_.find('<', pos_);
      if (lt == std::string_view::npos) break;
      pos_ = lt;
      // The longer openings are tested first, because comments and CDATA sections also begin with
      // "<!".
      if (at("<!--")) {
        skipPast("-->", "comment");
      } else if (at("<?")) {
        skipPast("?>", "declaration");
      } else if (at("<![CDATA[")) {
        skipPast("]]>", "CDATA section");
      } else if (at("<!")) {
        skipDoctype();
      } else if (at("</")) {
        closeElement(stack);
      } else {
        openElement(stack);
      }
    }
    // Anything above stack[0] is an element still waiting for its closing tag; the innermost one
    // is named.
    if (stack.size() > 1) throw SvgError{describe(stack.back()) + " is never closed"};
    return std::move(stack[0].children);
  }

 private:
  // Near the end of the text substr gives a shorter view, which just does not match.
  bool at(std::string_view s) const { return text_.substr(pos_, s.size()) == s; }

  // Counting resumes where the last call stopped, so the whole text is counted once at most.
  // Positions must not go backwards: an earlier one would get the later line.
  int lineAt(size_t pos) {
    for (; lineCounted_ < pos && lineCounted_ < text_.size(); ++lineCounted_)
      if (text_[lineCounted_] == '\n') ++line_;
    return line_;
  }
  [[noreturn]] void fail(const std::string& what) {
    throw SvgError{"line " + std::to_string(lineAt(pos_)) + ": " + what};
  }

  void skipPast(std::string_view end, const char* what) {
    const size_t found = text_.find(end, pos_);
    // pos_ is still at the opening, so the message names the line where the unclosed part begins.
    if (found == std::string_view::npos) fail(std::string("unclosed ") + what);
    pos_ = found + end.size();
  }

  // <!DOCTYPE ...> with an optional [internal subset].
  void skipDoctype() {
    int brackets = 0;
    for (; pos_ < text_.size(); ++pos_) {
      const char c = text_[pos_];
      if (c == '[') ++brackets;
      if (c == ']') --brackets;
      // Declarations in the internal subset end with '>' too, so only one outside the brackets
      // ends the doctype. In <!DOCTYPE svg [<!ENTITY a "b">]> the first '>' is passed over and the
      // last one counts.
      if (c == '>' && brackets <= 0) {
        ++pos_;
        return;
      }
    }
    fail("unclosed <!DOCTYPE");
  }

  void skipSpace() {
    while (pos_ < text_.size() && isSpace(text_[pos_])) ++pos_;
  }

  // Gives an empty name, without moving, when the very next character cannot be part of one.
  // Callers turn that into an error.
  std::string readName() {
    const size_t start = pos_;
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (isSpace(c) || c == '=' || c == '/' || c == '>' || c == '<' || c == '"' || c == '\'') break;
      ++pos_;
    }
    return std::string(text_.substr(start, pos_ - start));
  }

  // Runs while pos_ is still on the attribute's opening quote, so a bad entity is reported from
  // there. "&lt;&#65;" decodes to "<A".
  std::string decode(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] != '&') {
        out += raw[i];
        continue;
      }
      const size_t semi = raw.find(';', i);
      if (semi == std::string_view::npos) fail("'&' without an entity name");
      const std::string_view name = raw.substr(i + 1, semi - i - 1);
      static const std::map<std::string_view, char> named{
          {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
      if (const auto it = named.find(name); it != named.end()) {
        out += it->second;
      } else if (const auto cp = name.empty() || name[0] != '#' ? std::nullopt : numericEntity(name.substr(1))) {
        appendUtf8(out, *cp);
      } else {
        fail("unknown entity &" + std::string(name) + ";");
      }
      // The loop's own step then moves past the semicolon.
      i = semi;
    }
    return out;
  }

  // Reads a tag with its attributes. A self-closed element goes straight to its parent, while an
  // open one waits on the stack until closeElement moves it there.
  void openElement(std::vector<XmlElement>& stack) {
    XmlElement e;
    e.line = lineAt(pos_);
    ++pos_;
    e.name = readName();
    if (e.name.empty()) fail("expected a tag name after '<'");
    while (true) {
      skipSpace();
      if (pos_ >= text_.size()) throw SvgError{describe(e) + " is not closed with '>'"};
      if (at("/>")) {
        pos_ += 2;
        stack.back().children.push_back(std::move(e));
        return;
      }
      if (at(">")) {
        ++pos_;
        // The stack also holds the top level, so exactly 200 elements can be open at once and the
        // next one fails.
        if (stack.size() > kMaxDepth) throw SvgError{describe(e) + " is nested too deeply"};
        stack.push_back(std::move(e));
        return;
      }
      readAttribute(e);
    }
  }

  void readAttribute(XmlElement& e) {
    const std::string name = readName();
    // The index is in range: openElement has checked for the end of the text, and readName did not
    // move.
    if (name.empty()) throw SvgError{describe(e) + ": unexpected '" + std::string(1, text_[pos_]) + "'"};
    skipSpace();
    if (!at("=")) throw SvgError{describe(e) + " attribute '" + name + "': expected '='"};
    ++pos_;
    skipSpace();
    const char quote = pos_ < text_.size() ? text_[pos_] : '\0';
    if (quote != '"' && quote != '\'')
      throw SvgError{describe(e) + " attribute '" + name + "': expected a quoted value"};
    const size_t end = text_.find(quote, pos_ + 1);
    if (end == std::string_view::npos) throw SvgError{describe(e) + " attribute '" + name + "': unclosed quote"};
    std::string value = decode(text_.substr(pos_ + 1, end - pos_ - 1));
    pos_ = end + 1;
    // The first of a repeated attribute wins.
    if (!e.attr(name)) e.attrs.emplace_back(name, std::move(value));
  }

  void closeElement(std::vector<XmlElement>& stack) {
    pos_ += 2;
    const std::string name = readName();
    skipSpace();
    if (!at(">")) fail("expected '>' after </" + name);
    ++pos_;
    // Must come before the name check, because stack[0] is the nameless holder of the top level
    // and not an element.
    if (stack.size() == 1) fail("</" + name + "> closes nothing");
    if (stack.back().name != name) fail("</" + name + "> does not close " + describe(stack.back()));
    // Taken out before the pop destroys it; after the pop, back() is its parent.
    XmlElement done = std::move(stack.back());
    stack.pop_back();
    stack.back().children.push_back(std::move(done));
  }

  std::string_view text_;
  size_t pos_ = 0;
  size_t lineCounted_ = 0;
  int line_ = 1;
};

// ---- Styles

// A fill or stroke as written, resolved against the item when it is made.
struct WrittenPaint {
  // CurrentColor stays unresolved while it is inherited, so each shape uses the color in force on
  // itself and not that of the ancestor that wrote the fill.
  enum class Kind { None, Solid, CurrentColor, Reference };
  Kind kind = Kind::None;
  Color color;                    // Solid
  std::string id;                 // Reference
  std::optional<Color> fallback;  // Reference: when the id names no gradient
};

// None means unreadable text. The word "none" is a valid answer, a paint of kind None. The
// clip-path property uses this too, for its url(#id) form.
std::optional<WrittenPaint> parsePaint(std::string_view text) {
  text = trim(text);
  WrittenPaint p;
  if (text == "none") return p;
  if (equalsNoCase(text, "currentColor")) {
    p.kind = WrittenPaint::Kind::CurrentColor;
    return p;
  }
  if (startsWithNoCase(text, "url(")) {
    const size_t close = text.find(')');
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view ref = trim(text.substr(4, close - 4));
    if (ref.size() >= 2 && (ref.front() == '"' || ref.front() == '\'') && ref.back() == ref.front())
      ref = ref.substr(1, ref.size() - 2);
    // Only references within the same document are accepted.
    if (ref.empty() || ref[0] != '#') return std::nullopt;
    p.kind = WrittenPaint::Kind::Reference;
    p.id = std::string(ref.substr(1));
    const std::string_view rest = trim(text.substr(close + 1));
    // In "url(#sky) red" the red is kept for the case that no gradient has that id. A written
    // "none" equals having no fallback, as both end in no paint.
    if (!rest.empty() && rest != "none") {
      p.fallback = parseColor(rest);
      if (!p.fallback) return std::nullopt;
    }
    return p;
  }
  const auto c = parseColor(text);
  if (!c) return std::nullopt;
  p.kind = WrittenPaint::Kind::Solid;
  p.color = *c;
  return p;
}

// Inherited properties.
struct Style {
  // A shape that says nothing about paint is thus filled with opaque black and has no outline.
  WrittenPaint fill{WrittenPaint::Kind::Solid, Color{0, 0, 0, 1}, {}, {}};
  WrittenPaint stroke;
  double fillOpacity = 1, strokeOpacity = 1;
  FillRule fillRule = FillRule::NonZero;
  StrokeStyle strokeStyle;
  Color color{0, 0, 0, 1};
  bool visible = true;
};

// Properties of one element that do not pass to its children.
struct OwnProperties {
  double opacity = 1;
  bool displayed = true;
  std::string clipId;  // empty: no clip
};

// Splits a style attribute: "fill:red; stroke : blue !important" gives fill with red and stroke
// with blue. Pieces without a colon, such as the one after a last semicolon, are dropped.
std::vector<std::pair<std::string, std::string>> styleDeclarations(std::string_view style) {
  std::vector<std::pair<std::string, std::string>> out;
  while (!style.empty()) {
    const size_t semi = style.find(';');
    // For the last piece semi is npos, and substr then takes all that is left.
    const std::string_view decl = style.substr(0, semi);
    style = semi == std::string_view::npos ? std::string_view() : style.substr(semi + 1);
    const size_t colon = decl.find(':');
    if (colon == std::string_view::npos) continue;
    std::string_view value = trim(decl.substr(colon + 1));
    if (const size_t bang = value.find("!important"); bang != std::string_view::npos)
      value = trim(value.substr(0, bang));
    out.emplace_back(std::string(trim(decl.substr(0, colon))), std::string(value));
  }
  return out;
}

// ---- Building the art

struct Context {
  // visit copies the whole Context for each element, so what one sets reaches its descendants but
  // not its siblings.
  Style style;
  Matrix ctm;  // user space to the art's space
  double opacity = 1;
  // Already in the art's space, so they stay right whatever transforms the descendants add.
  std::vector<Path> clips;
  double viewportW = 100, viewportH = 100;  // for percentages
};

// Points are copied as they stand, so both paths must be in the same space; addClipShape
// transforms its shape before calling this.
void appendPath(Path& to, const Path& from) {
  for (const Path::Cmd& c : from.commands()) {
    switch (c.op) {
      case Path::Op::Move:
        to.moveTo(c.p[0]);
        break;
      case Path::Op::Line:
        to.lineTo(c.p[0]);
        break;
      case Path::Op::Cubic:
        to.cubicTo(c.p[0], c.p[1], c.p[2]);
        break;
      case Path::Op::Close:
        to.close();
        break;
    }
  }
}

double cubicAt(double p0, double c1, double c2, double p3, double t) {
  const double u = 1 - t;
  return u * u * u * p0 + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * p3;
}

// Parameters in (0, 1) where one coordinate of a cubic turns.
std::vector<double> cubicExtrema(double p0, double c1, double c2, double p3) {
  // Coefficients of a third of the curve's derivative, a*t*t + b*t + c. For 0, 10, 10, 0 they are
  // 0, -20 and 10, so the turn is at t = 0.5, where the curve reaches 7.5.
  const double a = -p0 + 3 * c1 - 3 * c2 + p3, b = 2 * (p0 - 2 * c1 + c2), c = c1 - p0;
  std::vector<double> roots;
  // With a next to zero the derivative is a line, and the quadratic formula would divide by almost
  // nothing.
  if (std::abs(a) < 1e-12) {
    if (std::abs(b) > 1e-12) roots.push_back(-c / b);
  } else if (const double disc = b * b - 4 * a * c; disc >= 0) {
    roots.push_back((-b + std::sqrt(disc)) / (2 * a));
    roots.push_back((-b - std::sqrt(disc)) / (2 * a));
  }
  // Turns at or beyond the ends are not needed, because geometryBox includes the end points
  // itself.
  std::erase_if(roots, [](double t) { return t <= 0 || t >= 1; });
  return roots;
}

// The exact box of the drawn geometry, which gradients in bounding-box units span.
Rect geometryBox(const Path& path) {
  Rect r;
  Point cur;
  for (const Path::Cmd& c : path.commands()) {
    if (c.op == Path::Op::Close) continue;
    if (c.op == Path::Op::Cubic) {
      const Point p0 = cur, c1 = c.p[0], c2 = c.p[1], p3 = c.p[2];
      // Each turn matters on one axis only. It is paired with the start point's other coordinate,
      // which is in the box already, so the box grows on that one axis. Control points are left
      // out, since the curve need not reach them.
      for (double t : cubicExtrema(p0.x, c1.x, c2.x, p3.x)) r.include(Point{cubicAt(p0.x, c1.x, c2.x, p3.x, t), p0.y});
      for (double t : cubicExtrema(p0.y, c1.y, c2.y, p3.y)) r.include(Point{p0.x, cubicAt(p0.y, c1.y, c2.y, p3.y, t)});
      cur = p3;
    } else {
      cur = c.p[0];
    }
    r.include(cur);
  }
  return r;
}

// Names of the shapes a clip path or a drawing may hold.
bool isShape(std::string_view name) {
  // shapePath must know each name listed here. A name without its own branch there is read as a
  // list of points.
  static const std::set<std::string_view> shapes{"path", "rect", "circle", "ellipse", "line", "polyline", "polygon"};
  return shapes.count(name) > 0;
}

// Makes one piece of art from one tree. It refers to the elements by pointer, so the tree must
// neither change nor go away while a Builder uses it.
class Builder {
 public:
  explicit Builder(const std::vector<XmlElement>& top) : top_(top) {
    // Ids are gathered from the whole tree first, so a reference may point to an element further
    // down the document.
    for (const XmlElement& e : top_) collectIds(e);
  }

  ArtPtr build() {
    Context root;
    for (const XmlElement& e : top_) visit(e, root);
    art_.items.shrink_to_fit();  // art is kept for the whole game: without the slack it grew with
    // The art is moved out, so build() is good for one call.
    return std::make_shared<VectorArt>(std::move(art_));
  }

 private:
  void collectIds(const XmlElement& e) {
    if (const std::string* id = e.attr("id")) ids_.emplace(*id, &e);  // the first of an id wins
    for (const XmlElement& c : e.children) collectIds(c);
  }
  // The map's transparent comparison lets a view be looked up without making a string of it.
  const XmlElement* byId(std::string_view id) const {
    const auto it = ids_.find(id);
    return it == ids_.end() ? nullptr : it->second;
  }
  const XmlElement* hrefTarget(const XmlElement& e) const {
    const std::string* h = e.href();
    // Only "#id" is followed. For other addresses and unknown ids the answer is null, which
    // callers take as nothing to use and not as an error.
    return h && !h->empty() && (*h)[0] == '#' ? byId(std::string_view(*h).substr(1)) : nullptr;
  }

  [[noreturn]] static void fail(const XmlElement& e, std::string_view attr, std::string_view what) {
    throw SvgError{describe(e) + " attribute '" + std::string(attr) + "': " + std::string(what)};
  }

  // Here, as in length(), an absent attribute takes the fallback, while a malformed one ends the
  // whole reading with an error.
  static double number(const XmlElement& e, std::string_view name, double fallback) {
    const std::string* v = e.attr(name);
    if (!v) return fallback;
    const auto n = numberOrPercent(*v);
    if (!n) fail(e, name, "bad number \"" + *v + "\"");
    return *n;
  }
  static double length(const XmlElement& e, std::string_view name, double fallback, double percentOf) {
    const std::string* v = e.attr(name);
    if (!v) return fallback;
    const auto n = parseLength(*v, percentOf);
    if (!n) fail(e, name, "bad length \"" + *v + "\"");
    return *n;
  }
  static double nonNegative(const XmlElement& e, std::string_view name, double value) {
    if (value < 0) fail(e, name, "must not be negative");
    return value;
  }
  static Matrix transformOf(const XmlElement& e) {
    const std::string* t = e.attr("transform");
    if (!t) return {};
    std::string error;
    const auto m = parseTransformList(*t, error);
    if (!m) fail(e, "transform", error);
    return *m;
  }

  // ---- properties

  static void applyProperty(const XmlElement& e, std::string_view where, std::string_view name,
                            const std::string& value, Style& s, OwnProperties& own) {
    // Every attribute passes through here, geometry and ids included, so names that match no
    // branch are ignored without an error. The where argument is the attribute to blame: the
    // property itself, or "style".
    const std::string_view v = trim(value);
    if (v == "inherit") return;
    // This never returns, which is why the code after it can use the parsed values without testing
    // again.
    const auto bad = [&](std::string_view what) {
      // Inside style="..." the attribute's name does not tell which property was wrong, so it is
      // added to the message.
      const std::string property = where == name ? "" : std::string(name) + ": ";
      fail(e, where, property + std::string(what) + " \"" + value + "\"");
    };
    const auto fraction = [&] {
      const auto n = numberOrPercent(v);
      if (!n) bad("bad number");
      // Values out of range are pulled in instead of refused: 150% counts as 1.
      return std::clamp(*n, 0.0, 1.0);
    };
    const auto keyword = [&]<size_t N>(const std::array<std::string_view, N>& words) {
      const auto it = std::find(words.begin(), words.end(), v);
      if (it == words.end()) bad("unknown value");
      // The answer is the word's place in the list.
      return static_cast<size_t>(it - words.begin());
    };
    if (name == "fill" || name == "stroke") {
      const auto p = parsePaint(v);
      if (!p) bad("bad paint");
      (name == "fill" ? s.fill : s.stroke) = *p;
    } else if (name == "fill-opacity") {
      s.fillOpacity = fraction();
    } else if (name == "stroke-opacity") {
      s.strokeOpacity = fraction();
    } else if (name == "opacity") {
      own.opacity = fraction();
    } else if (name == "fill-rule") {
      s.fillRule =
          keyword(std::array<std::string_view, 2>{"nonzero", "evenodd"}) == 0 ? FillRule::NonZero : FillRule::EvenOdd;
    } else if (name == "stroke-width") {
      const auto w = parseLength(v, 100);
      if (!w || *w < 0) bad("bad stroke width");
      s.strokeStyle.width = *w;
    } else if (name == "stroke-linecap") {
      // The place is cast to the enum, so the words here, and those for the joins below, must
      // stand in the order of the enum's values.
      s.strokeStyle.cap = static_cast<LineCap>(keyword(std::array<std::string_view, 3>{"butt", "round", "square"}));
    } else if (name == "stroke-linejoin") {
      s.strokeStyle.join = static_cast<LineJoin>(keyword(std::array<std::string_view, 3>{"miter", "round", "bevel"}));
    } else if (name == "stroke-miterlimit") {
      const auto m = numberOrPercent(v);
      if (!m || *m < 1) bad("bad miter limit");
      s.strokeStyle.miterLimit = *m;
    } else if (name == "color") {
      const auto c = parseColor(v);
      if (!c) bad("bad colour");
      s.color = *c;
    } else if (name == "visibility") {
      // Every other value hides the shape. Unlike display, this is inherited and tested for each
      // shape, so a child of a hidden group can show itself again.
      s.visible = v == "visible";
    } else if (name == "display") {
      own.displayed = v != "none";
    } else if (name == "clip-path") {
      if (v == "none") {
        // A style declaration can thus take back a clip that the presentation attribute set.
        own.clipId.clear();
        return;
      }
      const auto p = parsePaint(v);
      if (!p || p->kind != WrittenPaint::Kind::Reference) bad("expected url(#id)");
      own.clipId = p->id;
    }
  }

  // Presentation attributes first, then style="..." over them.
  static OwnProperties readProperties(const XmlElement& e, Style& s) {
    OwnProperties own;
    for (const auto& [name, value] : e.attrs) {
      if (name == "style") continue;
      applyProperty(e, name, name, value, s, own);
    }
    if (const std::string* style = e.attr("style"))
      for (const auto& [name, value] : styleDeclarations(*style)) applyProperty(e, "style", name, value, s, own);
    return own;
  }

  // ---- elements

  void visit(const XmlElement& e, const Context& parent) {
    // Counted before anything is filtered, so ignored elements use up the limit as well. Nested
    // uses can multiply a short text enormously, and depth limits alone would not stop that.
    if (++visits_ > kMaxVisits) throw SvgError{describe(e) + ": the art expands into too many elements"};
    const bool container = e.name == "svg" || e.name == "g";
    // Their children are not visited either. What they hold is reached only by id, which is how a
    // use can draw a shape kept in defs.
    if (!container && e.name != "use" && !isShape(e.name)) return;  // defs, gradients, filters, text...

    Context ctx = parent;
    const OwnProperties own = readProperties(e, ctx.style);
    // The whole subtree goes with it; no descendant can switch itself back on.
    if (!own.displayed) return;
    ctx.ctm = parent.ctm * transformOf(e);
    // Must come after the element's own transform and before the clip below, which is placed with
    // the finished ctm.
    if (e.name == "svg") enterViewport(e, ctx);
    // Opacities multiply down the tree: a half-opaque group inside another leaves its shapes at
    // 0.25.
    ctx.opacity *= own.opacity;
    // An id that names no clipPath leaves the element unclipped.
    if (!own.clipId.empty())
      if (auto clip = clipPath(own.clipId, ctx.ctm)) ctx.clips.push_back(std::move(*clip));

    if (container) {
      for (const XmlElement& c : e.children) visit(c, ctx);
    } else if (e.name == "use") {
      visitUse(e, ctx);
    } else {
      addShape(e, ctx);
    }
  }

  // viewBox maps onto width and height (centred, aspect kept, unless told
  // otherwise); without both it only moves its origin to (0, 0).
  void enterViewport(const XmlElement& e, Context& ctx) {
    const double x = length(e, "x", 0, ctx.viewportW), y = length(e, "y", 0, ctx.viewportH);
    const auto size = [&](std::string_view name) -> std::optional<double> {
      const std::string* v = e.attr(name);
      // A percentage is treated like a missing size, so by itself it causes no scaling.
      if (!v || trim(*v).ends_with('%')) return std::nullopt;
      return nonNegative(e, name, length(e, name, 0, 0));
    };
    const auto width = size("width"), height = size("height");
    Matrix toViewport = Matrix::translate(x, y);
    if (const std::string* vb = e.attr("viewBox")) {
      const auto box = numberList(*vb);
      if (!box || box->size() != 4) fail(e, "viewBox", "expected four numbers");
      const double vx = (*box)[0], vy = (*box)[1], vw = (*box)[2], vh = (*box)[3];
      if (vw <= 0 || vh <= 0) fail(e, "viewBox", "needs a positive width and height");
      // Read from the right, the view box's corner moves to the origin, is fitted, and is then
      // placed at x and y. Another order would scale the placement too.
      if (width && height) toViewport = toViewport * fitViewBox(e, *width, *height, vw, vh);
      toViewport = toViewport * Matrix::translate(-vx, -vy);
      // Percentages further inside are of the view box's size, not of the size it is shown at.
      ctx.viewportW = vw;
      ctx.viewportH = vh;
    } else {
      if (width) ctx.viewportW = *width;
      if (height) ctx.viewportH = *height;
    }
    ctx.ctm = ctx.ctm * toViewport;
  }

  // Example: a 50 by 50 box in 200 by 100. The scale is min(4, 2) = 2, which leaves 100 units of
  // room across, so the art is moved right by 50 to be centred.
  static Matrix fitViewBox(const XmlElement& e, double w, double h, double vw, double vh) {
    const std::string* par = e.attr("preserveAspectRatio");
    std::string_view align = par ? trim(*par) : "xMidYMid";
    if (align == "none") return Matrix::scale(w / vw, h / vh);
    // Slice takes the larger scale, so the box covers the viewport and the room turns negative. In
    // the same example the scale is 4, the room down is -100, and the centred offset is -50.
    const bool slice = align.ends_with("slice");
    const double s = slice ? std::max(w / vw, h / vh) : std::min(w / vw, h / vh);
    const auto offset = [&](std::string_view axisMin, std::string_view axisMax, double room) {
      // The alignment is searched for within the whole text, so a trailing "meet" or "slice" does
      // not disturb it.
      if (align.find(axisMin) != std::string_view::npos) return 0.0;
      if (align.find(axisMax) != std::string_view::npos) return room;
      return room / 2;
    };
    return Matrix::translate(offset("xMin", "xMax", w - vw * s), offset("YMin", "YMax", h - vh * s)) *
           Matrix::scale(s, s);
  }

  void visitUse(const XmlElement& e, const Context& ctx) {
    const XmlElement* target = hrefTarget(e);
    if (!target) return;
    // Meeting a use that is still being expanded means a loop, such as a use inside the very group
    // it refers to.
    if (activeUses_.count(&e) || activeUses_.size() >= kMaxUseDepth) fail(e, "href", "uses nest too deeply or loop");
    Context inner = ctx;
    inner.ctm = ctx.ctm * Matrix::translate(length(e, "x", 0, ctx.viewportW), length(e, "y", 0, ctx.viewportH));
    activeUses_.insert(&e);
    // The target inherits from the use, not from the place where it is written.
    visit(*target, inner);
    // Removed again so that the same use may be expanded later by another route, as when a group
    // holding it is drawn twice.
    activeUses_.erase(&e);
  }

  // The geometry of a shape element in its user space; none when it draws nothing.
  static std::optional<Path> shapePath(const XmlElement& e, double vw, double vh) {
    // The length that percentages of a radius refer to: a viewport of 70 by 10 gives the root of
    // 5000 / 2, which is 50.
    const double diag = std::sqrt((vw * vw + vh * vh) / 2);
    Path p;
    if (e.name == "path") {
      const std::string* d = e.attr("d");
      if (!d) return std::nullopt;
      std::string error;
      auto parsed = parsePathData(*d, &error);
      // The path parser knows only offsets, so the element and its line are added here.
      if (!parsed) fail(e, "d", error);
      return parsed;
    }
    if (e.name == "rect") {
      const double w = nonNegative(e, "width", length(e, "width", 0, vw));
      const double h = nonNegative(e, "height", length(e, "height", 0, vh));
      if (w == 0 || h == 0) return std::nullopt;
      const std::string *rxText = e.attr("rx"), *ryText = e.attr("ry");
      double rx = nonNegative(e, "rx", length(e, "rx", 0, vw)), ry = nonNegative(e, "ry", length(e, "ry", 0, vh));
      // A radius that is not written copies the other one: rx="5" alone rounds both ways by 5, and
      // with neither written both stay 0.
      if (!rxText) rx = ry;
      if (!ryText) ry = rx;
      p.roundedRect(length(e, "x", 0, vw), length(e, "y", 0, vh), w, h, rx, ry);
    } else if (e.name == "circle") {
      const double r = nonNegative(e, "r", length(e, "r", 0, diag));
      if (r == 0) return std::nullopt;
      p.ellipse(length(e, "cx", 0, vw), length(e, "cy", 0, vh), r, r);
    } else if (e.name == "ellipse") {
      double rx = nonNegative(e, "rx", length(e, "rx", 0, vw)), ry = nonNegative(e, "ry", length(e, "ry", 0, vh));
      if (!e.attr("rx")) rx = ry;
      if (!e.attr("ry")) ry = rx;
      if (rx == 0 || ry == 0) return std::nullopt;
      p.ellipse(length(e, "cx", 0, vw), length(e, "cy", 0, vh), rx, ry);
    } else if (e.name == "line") {
      p.moveTo({length(e, "x1", 0, vw), length(e, "y1", 0, vh)});
      p.lineTo({length(e, "x2", 0, vw), length(e, "y2", 0, vh)});
    } else {
      const std::string* text = e.attr("points");
      if (!text) return std::nullopt;
      const auto pts = numberList(*text);
      // An odd count is an error, while a single point below is valid but draws nothing.
      if (!pts || pts->size() % 2 != 0) fail(e, "points", "expected pairs of numbers");
      if (pts->size() < 4) return std::nullopt;
      p.moveTo({(*pts)[0], (*pts)[1]});
      for (size_t i = 2; i < pts->size(); i += 2) p.lineTo({(*pts)[i], (*pts)[i + 1]});
      // This is the one difference between polygon and polyline.
      if (e.name == "polygon") p.close();
    }
    return p;
  }

  void addShape(const XmlElement& e, const Context& ctx) {
    auto path = shapePath(e, ctx.viewportW, ctx.viewportH);
    // The geometry is read before visibility is looked at, so a malformed hidden shape is still
    // reported.
    if (!path || path->isEmpty() || !ctx.style.visible) return;
    const Style& s = ctx.style;
    VectorItem item;
    item.transform = ctx.ctm;
    item.opacity = ctx.opacity;
    item.clips = ctx.clips;
    item.fillRule = s.fillRule;
    item.strokeStyle = s.strokeStyle;
    // Measured in user space, before the item's transform, because the gradient's own transform is
    // given in that space as well.
    const Rect box = geometryBox(*path);
    item.fill = resolvePaint(s.fill, s.fillOpacity, s.color, box, ctx);
    if (s.strokeStyle.width > 0) item.stroke = resolvePaint(s.stroke, s.strokeOpacity, s.color, box, ctx);
    // A shape with neither paint leaves no item behind.
    if (item.fill.isNone() && item.stroke.isNone()) return;
    item.path = *path;  // a copy holds its commands without the slack they grew with
    art_.items.push_back(std::move(item));
  }

  // ---- paints

  Paint resolvePaint(const WrittenPaint& written, double opacity, Color currentColor, const Rect& box,
                     const Context& ctx) {
    const auto solid = [opacity](Color c) {
      // The paint's opacity goes into its alpha, so 0.5 on a half-transparent colour gives 0.25.
      // The element's own opacity stays apart, in item.opacity.
      c.a *= opacity;
      return Paint::solid(c);
    };
    switch (written.kind) {
      case WrittenPaint::Kind::None:
        return {};
      case WrittenPaint::Kind::Solid:
        return solid(written.color);
      case WrittenPaint::Kind::CurrentColor:
        return solid(currentColor);
      case WrittenPaint::Kind::Reference:
        break;
    }
    const XmlElement* g = byId(written.id);
    // A reference that finds no gradient uses the colour written after it, or else paints nothing.
    if (!g || (g->name != "linearGradient" && g->name != "radialGradient"))
      return written.fallback ? solid(*written.fallback) : Paint{};
    Paint p = gradient(*g, box, ctx);
    for (GradientStop& stop : p.stops) stop.color.a *= opacity;
    if (p.stops.size() == 1) return solid(p.stops[0].color);
    return p.stops.empty() ? Paint{} : p;
  }

  // A gradient's attributes and stops, its own first, then those of the
  // gradients it refers to by href.
  struct GradientSource {
    // Each value is kept with the element it came from, so an error names that element and not the
    // one that inherited the value.
    std::map<std::string, std::pair<const XmlElement*, std::string>, std::less<>> attrs;
    const XmlElement* stopsFrom = nullptr;
  };

  GradientSource gatherGradient(const XmlElement& g) const {
    static const std::array<std::string_view, 12> names{
        "x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy", "gradientUnits", "gradientTransform", "spreadMethod"};
    GradientSource src;
    std::set<const XmlElement*> seen;
    // The set ends a chain of references that comes back to itself.
    for (const XmlElement* cur = &g; cur && seen.insert(cur).second; cur = hrefTarget(*cur)) {
      if (cur->name != "linearGradient" && cur->name != "radialGradient") break;
      // The chain is followed outward from g, and a value already found is kept, so the nearest
      // gradient wins for each attribute separately.
      for (std::string_view n : names)
        if (const std::string* v = cur->attr(n); v && !src.attrs.count(n))
          src.attrs.emplace(std::string(n), std::pair{cur, *v});
      const bool hasStops =
          std::any_of(cur->children.begin(), cur->children.end(), [](const XmlElement& c) { return c.name == "stop"; });
      // Stops are taken whole from the nearest gradient that has some; they are never mixed from
      // two.
      if (!src.stopsFrom && hasStops) src.stopsFrom = cur;
    }
    return src;
  }

  static std::vector<GradientStop> stopsOf(const XmlElement& g) {
    std::vector<GradientStop> stops;
    for (const XmlElement& s : g.children) {
      if (s.name != "stop") continue;
      Color color{0, 0, 0, 1};
      double opacity = 1;
      // Shared by attributes and style declarations. Attributes run first, so the style has the
      // last word, as it has for shapes.
      const auto apply = [&](std::string_view where, std::string_view name, const std::string& value) {
        if (name == "stop-color") {
          const auto c = parseColor(value);
          if (!c) fail(s, where, "bad colour \"" + value + "\"");
          color = *c;
        } else if (name == "stop-opacity") {
          const auto o = numberOrPercent(value);
          if (!o) fail(s, where, "bad number \"" + value + "\"");
          opacity = std::clamp(*o, 0.0, 1.0);
        }
      };
      for (const auto& [name, value] : s.attrs) apply(name, name, value);
      if (const std::string* style = s.attr("style"))
        for (const auto& [name, value] : styleDeclarations(*style)) apply("style", name, value);
      // Applied after both sources are read, since the colour and its opacity may come in either
      // order.
      color.a *= opacity;
      // Offsets never go back: a stop before the previous one sits on it.
      const double offset = std::clamp(number(s, "offset", 0), 0.0, 1.0);
      stops.push_back({stops.empty() ? offset : std::max(offset, stops.back().offset), color});
    }
    return stops;
  }

  Paint gradient(const XmlElement& g, const Rect& box, const Context& ctx) const {
    const GradientSource src = gatherGradient(g);
    const auto text = [&](std::string_view n) -> const std::string* {
      const auto it = src.attrs.find(n);
      return it == src.attrs.end() ? nullptr : &it->second.second;
    };
    // Only for names that text() has found: the lookup result is used without a test.
    const auto owner = [&](std::string_view n) { return src.attrs.find(n)->second.first; };

    const std::string* units = text("gradientUnits");
    if (units && *units != "userSpaceOnUse" && *units != "objectBoundingBox")
      fail(*owner("gradientUnits"), "gradientUnits", "unknown units");
    const bool inBox = !units || *units == "objectBoundingBox";
    // A shape without width or height has no box to stretch the gradient over, so a horizontal
    // line with such a stroke gets no paint from it.
    if (inBox && (box.empty || box.w <= 0 || box.h <= 0)) return {};

    // In box units lengths are fractions of the box; in user space percentages are of the viewport.
    const auto coord = [&](std::string_view n, std::string_view fallback, double percentOf) {
      const std::string* v = text(n);
      const std::string_view value = v ? std::string_view(*v) : fallback;
      // In box units "50%" and "0.5" both mean 0.5. In user space "50%" of a viewport 800 wide is
      // 400, and units such as mm are allowed.
      const auto parsed = inBox ? numberOrPercent(value) : parseLength(value, percentOf);
      if (!parsed) fail(v ? *owner(n) : g, n, "bad coordinate \"" + std::string(value) + "\"");
      return *parsed;
    };
    const double vw = ctx.viewportW, vh = ctx.viewportH, diag = std::sqrt((vw * vw + vh * vh) / 2);

    Paint p;
    // The kind comes from the gradient that was asked for, whatever kind the ones it inherits from
    // are.
    if (g.name == "linearGradient") {
      p.kind = Paint::Kind::Linear;
      p.p1 = {coord("x1", "0%", vw), coord("y1", "0%", vh)};
      p.p2 = {coord("x2", "100%", vw), coord("y2", "0%", vh)};
    } else {
      p.kind = Paint::Kind::Radial;
      p.centre = {coord("cx", "50%", vw), coord("cy", "50%", vh)};
      p.radius = coord("r", "50%", diag);
      // An unwritten focus sits on the centre. The empty fallbacks are never parsed, because coord
      // is called only when the attribute exists.
      p.focus = {text("fx") ? coord("fx", "", vw) : p.centre.x, text("fy") ? coord("fy", "", vh) : p.centre.y};
    }
    if (const std::string* t = text("gradientTransform")) {
      std::string error;
      const auto m = parseTransformList(*t, error);
      if (!m) fail(*owner("gradientTransform"), "gradientTransform", error);
      p.gradientTransform = *m;
    }
    // The gradient's own transform applies first, in box units, and the box mapping after it. For
    // a box at (10, 20) of 100 by 50, the point (0.5, 0.5) lands on (60, 45).
    if (inBox) p.gradientTransform = Matrix{box.w, 0, 0, box.h, box.x, box.y} * p.gradientTransform;
    if (const std::string* spread = text("spreadMethod")) {
      if (*spread == "reflect")
        p.spread = Paint::Spread::Reflect;
      else if (*spread == "repeat")
        p.spread = Paint::Spread::Repeat;
      else if (*spread != "pad")
        fail(*owner("spreadMethod"), "spreadMethod", "unknown value \"" + *spread + "\"");
    }
    if (src.stopsFrom) p.stops = stopsOf(*src.stopsFrom);
    return p;
  }

  // ---- clips

  // The union of a clipPath's shapes in the art's space; none when the id names no clipPath.
  std::optional<Path> clipPath(const std::string& id, const Matrix& ctm) {
    const XmlElement* cp = byId(id);
    if (!cp || cp->name != "clipPath") return std::nullopt;
    Path clip;
    const Matrix base = ctm * transformOf(*cp);
    for (const XmlElement& c : cp->children) addClipShape(c, base, clip, 0);
    // A clipPath without usable shapes gives an empty path and not none, so visit still adds it as
    // a clip.
    return clip;
  }

  void addClipShape(const XmlElement& e, const Matrix& parent, Path& clip, size_t depth) {
    // Paint has no meaning in a clip, so just the display property is used. The other properties
    // are still parsed, and a malformed one is an error here too.
    Style ignored;
    if (!readProperties(e, ignored).displayed) return;
    const Matrix m = parent * transformOf(e);
    if (e.name == "use") {
      const XmlElement* target = hrefTarget(e);
      if (!target) return;
      // Loops are caught by depth alone here: a use that leads back to itself fails once the limit
      // is reached.
      if (depth >= kMaxUseDepth) fail(e, "href", "uses nest too deeply or loop");
      addClipShape(*target, m * Matrix::translate(length(e, "x", 0, 100), length(e, "y", 0, 100)), clip, depth + 1);
    } else if (isShape(e.name)) {
      // Transformed one by one, so shapes with different transforms can share a single path.
      if (const auto p = shapePath(e, 100, 100)) appendPath(clip, p->transformed(m));
    }
  }

  const std::vector<XmlElement>& top_;
  std::map<std::string, const XmlElement*, std::less<>> ids_;
  // The uses being expanded right now, from the outermost to the current one; its size is the
  // nesting depth.
  std::set<const XmlElement*> activeUses_;
  size_t visits_ = 0;
  VectorArt art_;
};

struct NamedColor {
  std::string_view name;
  uint32_t rgb;
};
// The size is written out, so a new colour needs it raised as well. parseColor compares without
// regard to case.
constexpr std::array<NamedColor, 24> kNamedColors{{
    {"black", 0x000000},  {"silver", 0xc0c0c0}, {"gray", 0x808080},   {"grey", 0x808080},     {"white", 0xffffff},
    {"maroon", 0x800000}, {"red", 0xff0000},    {"purple", 0x800080}, {"fuchsia", 0xff00ff},  {"magenta", 0xff00ff},
    {"green", 0x008000},  {"lime", 0x00ff00},   {"olive", 0x808000},  {"yellow", 0xffff00},   {"navy", 0x000080},
    {"blue", 0x0000ff},   {"teal", 0x008080},   {"aqua", 0x00ffff},   {"cyan", 0x00ffff},     {"orange", 0xffa500},
    {"brown", 0xa52a2a},  {"pink", 0xffc0cb},   {"gold", 0xffd700},   {"darkgray", 0xa9a9a9},
}};

std::optional<Color> hexColor(std::string_view hex) {
  // Three or six digits give a colour, and four or eight add alpha as the last part.
  if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
  const bool shortForm = hex.size() <= 4;
  std::array<double, 4> ch{0, 0, 0, 1};
  for (size_t i = 0; i < hex.size() / (shortForm ? 1 : 2); ++i) {
    const std::string_view digits = shortForm ? hex.substr(i, 1) : hex.substr(i * 2, 2);
    unsigned v = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v, 16);
    // The end check catches pairs such as "1g", where the first digit alone would parse.
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    // Multiplying by 17 doubles the digit: f becomes 255, and 8 becomes 136, the same as 88 in the
    // long form.
    ch[i] = (shortForm ? v * 17 : v) / 255.0;
  }
  return Color{ch[0], ch[1], ch[2], ch[3]};
}

// rgb(255, 0, 0), rgb(100% 0% 0%), rgba(0, 0, 0, .5), rgb(0 0 0 / 50%).
std::optional<Color> functionalColor(std::string_view args) {
  std::vector<double> v;
  Scanner in(args);
  while (!in.atEnd()) {
    // The slash before alpha is treated as one more separator. "0 0 0 / 50%" gives 0, 0, 0 and
    // 0.5.
    if (in.peek() == '/') {
      in.advance();
      continue;
    }
    auto n = in.number();
    if (!n) return std::nullopt;
    const bool percent = in.peek() == '%';
    if (percent) in.advance();
    const bool alpha = v.size() == 3;
    // Colour parts run to 255 but alpha, the fourth value, already runs from 0 to 1. Percentages
    // mean the same in all places.
    v.push_back(percent ? *n / 100 : (alpha ? *n : *n / 255));
  }
  if (v.size() != 3 && v.size() != 4) return std::nullopt;
  const auto unit = [](double x) { return std::clamp(x, 0.0, 1.0); };
  return Color{unit(v[0]), unit(v[1]), unit(v[2]), v.size() == 4 ? unit(v[3]) : 1};
}

}  // namespace

// The error pointer may be null, and it is written to only on failure.
std::optional<Path> parsePathData(std::string_view d, std::string* error) {
  try {
    return PathDataParser(d).parse();
  } catch (const PathError& e) {
    if (error) *error = e.message;
    return std::nullopt;
  }
}

std::optional<Color> parseColor(std::string_view text) {
  text = trim(text);
  if (text.starts_with('#')) return hexColor(text.substr(1));
  for (std::string_view fn : {"rgba(", "rgb("}) {
    if (startsWithNoCase(text, fn) && text.ends_with(')'))
      return functionalColor(text.substr(fn.size(), text.size() - fn.size() - 1));
  }
  if (equalsNoCase(text, "transparent")) return Color{0, 0, 0, 0};
  for (const NamedColor& c : kNamedColors)
    if (equalsNoCase(text, c.name)) return Color::rgb(c.rgb);
  // None lets the caller word the error, since only it knows the element and the attribute.
  return std::nullopt;
}

SvgResult parseSvg(std::string_view text) {
  try {
    // Kept in a named variable because Builder refers to these elements until build() has
    // returned.
    const std::vector<XmlElement> top = XmlReader(text).read();
    return {Builder(top).build(), {}};
  } catch (const SvgError& e) {
    // On failure the art is null and the message is set; on success the message is empty.
    return {nullptr, e.message};
  } catch (const std::exception& e) {
    // Covers what the standard library may throw, so callers get a message for those as well.
    return {nullptr, std::string("the art could not be read: ") + e.what()};
  }
}

}  // namespace rt
