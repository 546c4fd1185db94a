/*
 * Holds the tree of display objects: where each one sits, what has changed, what it covers and how
 * shapes, text and bitmaps draw themselves. Setters pass changes upwards through invalidate or
 * invalidateParent, which mark the pictures that can no longer be reused. Global points, bounds
 * and hit tests all rest on concatenatedTransform, which joins flat matrices with one perspective
 * step where an object has depth. Containers own their children by shared pointer, while a child's
 * link to its parent is a bare pointer that must be cleared whenever the two part.
 */
#include "display.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime.h"
#include "stage.h"

namespace rt {

namespace {

constexpr double kRad = std::numbers::pi / 180.0;

// The outermost object of the chain from `o` up that has depth: it is the one
// that projects; everything below it is drawn flat in its plane.
const DisplayObject* projectingAncestor(const DisplayObject* o) {
  const DisplayObject* found = nullptr;
  for (const DisplayObject* p = o; p; p = p->parent())
    if (p->is3D()) found = p;
  return found;
}

Matrix affineChain(const DisplayObject* from, const DisplayObject* upTo) {
  // Local matrices from `from` up to, not including, `upTo`.
  Matrix m;
  // Each parent multiplies from the left, so a point passes through `from` first and the highest
  // object last. With `upTo` null the chain includes the root.
  for (const DisplayObject* p = from; p && p != upTo; p = p->parent()) m = p->localMatrix() * m;
  return m;
}

const Perspective& fallbackPerspective() {
  // Static, because concatenatedTransform keeps a pointer to it. It serves objects whose root is
  // not a stage.
  static const Perspective p{Perspective::focalFor(55, Stage::kWidth), {Stage::kWidth / 2, Stage::kHeight / 2}};
  return p;
}

}  // namespace

void drawArt(Canvas& canvas, const VectorArt& art, const Matrix& toDevice, double alpha) {
  for (const VectorItem& item : art.items) {
    // Opacities multiply: an item at 0.5 in art drawn at 0.5 is painted at 0.25.
    double a = alpha * item.opacity;
    if (a <= 0) continue;
    bool clipped = !item.clips.empty();
    if (clipped) {
      canvas.save();
      // The clips are given in the art's space, not the item's, so they are set before
      // item.transform joins in. Each further clip narrows the last, and restore drops them all
      // before the next item.
      canvas.setTransform(toDevice);
      for (const Path& c : item.clips) canvas.clip(c);
    }
    canvas.setTransform(toDevice * item.transform);
    if (!item.fill.isNone()) canvas.fillPath(item.path, item.fill, item.fillRule, a);
    if (!item.stroke.isNone() && item.strokeStyle.width > 0) canvas.strokePath(item.path, item.stroke, item.strokeStyle, a);
    if (clipped) canvas.restore();
  }
}

// ---------------------------------------------------------------- DisplayObject

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject() {
  // Gives back the count taken in setMask, so the mask no longer counts this object as a user.
  if (mask_) mask_->maskUsers_--;
}

Stage* DisplayObject::stage() const {
  const DisplayObject* root = this;
  while (root->parent_) root = root->parent_;
  // Null when the topmost object is not a Stage, as for a branch that has not been added yet.
  return dynamic_cast<Stage*>(const_cast<DisplayObject*>(root));
}

// For a change in the object's own content. It marks the object and its ancestors up to the first
// one with aboveCache_, that one included; from there only the root is marked, by
// invalidateParent. If no object on the way has the flag, `p` ends null and the whole chain has
// been marked.
void DisplayObject::invalidate() {
  DisplayObject* p = this;
  for (; p; p = p->parent_) {
    p->changed_ = true;
    p->asMade_ = false;
    if (p->aboveCache_) break;
  }
  if (p) p->invalidateParent();
}

// What changes in a mover's place leaves the pictures around it alone.
void DisplayObject::invalidateParent() {
  if (!parent_) return;
  if (!aboveCache_) {
    parent_->invalidate();
    return;
  }
  DisplayObject* root = parent_;
  while (root->parent_) root = root->parent_;
  root->changed_ = true;
}

// These values move or fade the object without altering its own picture, so only what is above it
// is marked. Setting the same value again returns early and leaves cached pictures in use.
#define RT_SETTER(Name, field)          \
  void DisplayObject::Name(double v) {  \
    if (field == v) return;             \
    field = v;                          \
    invalidateParent();                 \
  }
RT_SETTER(setX, x_)
RT_SETTER(setY, y_)
RT_SETTER(setScaleX, scaleX_)
RT_SETTER(setScaleY, scaleY_)
RT_SETTER(setAlpha, alpha_)
RT_SETTER(setRotationX, rotationX_)
RT_SETTER(setRotationY, rotationY_)
RT_SETTER(setZ, z_)
#undef RT_SETTER

// Read back as the display list reads angles: within (-180, 180], so a piece
// turned to 300 degrees says -60.
void DisplayObject::setRotation(double v) {
  // Infinity and NaN skip the folding, as fmod has no useful answer for them. Otherwise 540
  // becomes 180, -270 becomes 90 and -180 becomes 180.
  if (std::isfinite(v)) {
    v = std::fmod(v, 360);
    if (v > 180) v -= 360;
    if (v <= -180) v += 360;
  }
  if (rotation_ == v) return;
  rotation_ = v;
  invalidateParent();
}

void DisplayObject::setPosition(double x, double y) {
  setX(x);
  setY(y);
}

void DisplayObject::setScale(double v) {
  setScaleX(v);
  setScaleY(v);
}

void DisplayObject::setVisible(bool v) {
  if (visible_ == v) return;
  visible_ = v;
  invalidateParent();
}

void DisplayObject::setTint(Color color, double amount) {
  tintColor_ = color;
  tintAmount_ = std::clamp(amount, 0.0, 1.0);
  invalidateParent();
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask) {
  if (mask_ == mask) return;
  // maskUsers_ counts the objects that use a mask. The old mask gives up its count before the
  // pointer is replaced; the shared pointer keeps the new one alive while it is in use.
  if (mask_) mask_->maskUsers_--;
  mask_ = std::move(mask);
  if (mask_) mask_->maskUsers_++;
  invalidateParent();
}

void DisplayObject::setAboveCache(bool v) {
  if (aboveCache_ == v) return;
  // Pictures above were made with the object under the old setting, so the parent is invalidated
  // in full. invalidateParent would not do: for an object with the flag set it marks only the
  // root.
  if (parent_) parent_->invalidate();
  aboveCache_ = v;
}

void DisplayObject::setGlow(std::optional<Glow> glow) {
  if (glow_ == glow) return;
  glow_ = glow;
  // The halo is drawn from the object's picture, which an object not cached keeps only while it glows.
  if (!glow_ && cacheAsBitmap_) bitmapCache_.halo = {};
  if (!glow_ && !cacheAsBitmap_) bitmapCache_ = {};
  invalidateParent();
}

void DisplayObject::setCacheAsBitmap(bool v) {
  if (cacheAsBitmap_ == v) return;
  cacheAsBitmap_ = v;
  // The picture is kept while a glow still needs it.
  if (!v && !glow_) bitmapCache_ = {};
  invalidate();
}

Matrix DisplayObject::localMatrix() const { return Matrix::compose(x_, y_, scaleX_, scaleY_, rotation_); }

Matrix3D DisplayObject::localMatrix3D() const {
  // Read from the right: scale, turn about x, then y, then z, and last move into place.
  return Matrix3D::translate(x_, y_, z_) * Matrix3D::rotateZ(rotation_ * kRad) * Matrix3D::rotateY(rotationY_ * kRad) *
         Matrix3D::rotateX(rotationX_ * kRad) * Matrix3D::scale(scaleX_, scaleY_, 1);
}

// Maps this object's space to the root's. Without depth anywhere above, it is a plain chain of
// flat matrices. Otherwise the outermost object with depth, p3, projects once, and depth set on
// objects inside it is ignored.
Homography DisplayObject::concatenatedTransform() const {
  const DisplayObject* p3 = projectingAncestor(this);
  if (!p3) return Homography::fromAffine(affineChain(this, nullptr));

  // The space the perspective lives in: the nearest container above that sets
  // one, else the root.
  const DisplayObject* space = p3->parent();
  const Perspective* persp = nullptr;
  for (; space; space = space->parent()) {
    auto* c = dynamic_cast<const Container*>(space);
    if (c && c->perspective()) {
      persp = &*c->perspective();
      break;
    }
    // Stops on the root instead of running past it, so `space` is null only when p3 has no parent.
    if (!space->parent()) break;
  }
  if (!persp) {
    const Stage* st = p3->stage();
    persp = st ? &st->defaultPerspective() : &fallbackPerspective();
  }

  // A point goes through `inner` from this object to p3's plane, then through `toSpace` and the
  // perspective, and last through `outer` from `space` to the root. The final product lists them
  // in reverse, as the rightmost acts first.
  Matrix inner = affineChain(this, p3);
  Matrix3D toSpace = Matrix3D::fromAffine(affineChain(p3->parent(), space)) * p3->localMatrix3D();
  Homography projected = persp->project(toSpace);
  Matrix outer = space ? affineChain(space, nullptr) : Matrix{};
  return Homography::fromAffine(outer) * projected * Homography::fromAffine(inner);
}

bool DisplayObject::facesAway() const {
  // The product is the part of the plane's normal that still points at the viewer. A rotationY of
  // 120 gives -0.5 and faces away; 180 about both axes gives 1 and faces front. The small margin
  // makes a plane seen edge-on count as away, where cos(90°) comes out just above 0.
  return std::cos(rotationX_ * kRad) * std::cos(rotationY_ * kRad) <= 1e-9;
}

bool DisplayObject::insideProjection() const {
  // Starts at the parent, so an object's own depth does not count.
  for (const DisplayObject* p = parent_; p; p = p->parent_)
    if (p->is3D()) return true;
  return false;
}

Point DisplayObject::localToGlobal(Point p) const { return concatenatedTransform().apply(p); }

std::optional<Point> DisplayObject::globalToLocal(Point p) const {
  auto inv = concatenatedTransform().inverse();
  // There is no inverse when the object is squashed flat, for example by a scale of 0.
  if (!inv) return std::nullopt;
  return inv->apply(p);
}

// Takes the local box to the root's space and on into the target's; a null target leaves it in the
// root's space. An empty box, or a target whose transform has no inverse, gives an empty result.
Rect DisplayObject::boundsIn(const DisplayObject* target) const {
  Rect local = localBounds();
  if (local.empty) return local;
  Homography toStage = concatenatedTransform();
  std::optional<Homography> fromStage;
  if (target) {
    fromStage = target->concatenatedTransform().inverse();
    if (!fromStage) return {};
  }
  Rect out;
  // All four corners are needed, since a turn or a projection can make any of them the outermost.
  for (Point corner : {Point{local.x, local.y}, Point{local.right(), local.y}, Point{local.x, local.bottom()},
                       Point{local.right(), local.bottom()}}) {
    Point s = toStage.apply(corner);
    out.include(fromStage ? fromStage->apply(s) : s);
  }
  return out;
}

bool DisplayObject::hitVisible(Point stagePoint) const {
  // A point must pass this object and every ancestor: each has to be visible, and each mask on the
  // way must cover the point. A plane that faces away blocks the hit only when it lies inside
  // another object with depth.
  for (const DisplayObject* p = this; p; p = p->parent_) {
    if (!p->visible_) return false;
    if (p->is3D() && p->facesAway() && p->insideProjection()) return false;
    if (p->mask_) {
      auto local = p->mask_->globalToLocal(stagePoint);
      if (!local || !p->mask_->hitLocal(*local)) return false;
    }
  }
  return true;
}

bool DisplayObject::hitTestPoint(Point stagePoint) const {
  if (!hitVisible(stagePoint)) return false;
  auto local = globalToLocal(stagePoint);
  return local && hitLocal(*local);
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
  // Compares upright boxes, not outlines, so two circles can count as touching where only the
  // corners of their boxes overlap.
  return boundsIn(nullptr).intersects(other.boundsIn(nullptr));
}

Point DisplayObject::mouse() const {
  Point p = Runtime::exists() ? Runtime::current().stage().pointer() : Point{};
  // Reads (0, 0) when there is no runtime or the object's transform has no inverse.
  return globalToLocal(p).value_or(Point{});
}

void DisplayObject::dispatchEvent(Event& e) {
  e.currentTarget = this;
  listeners_.dispatch(e);
}

std::optional<double> DisplayObject::getProperty(std::string_view n) const {
  if (n == "x") return x_;
  if (n == "y") return y_;
  // "scale" reads the horizontal scale alone, while setting it writes both.
  if (n == "scaleX" || n == "scale") return scaleX_;
  if (n == "scaleY") return scaleY_;
  if (n == "rotation") return rotation_;
  if (n == "alpha") return alpha_;
  if (n == "rotationX") return rotationX_;
  if (n == "rotationY") return rotationY_;
  if (n == "z") return z_;
  if (n == "visible") return visible_ ? 1.0 : 0.0;
  if (n == "tintAmount") return tintAmount_;
  return std::nullopt;
}

// Uses the setters, so their clamping, angle folding and change marks apply here too. False means
// the name is not known, which lets an override tell its own names from these. "visible" turns on
// from 0.5 up, so 0.4 hides the object.
bool DisplayObject::setProperty(std::string_view n, double v) {
  if (n == "x") setX(v);
  else if (n == "y") setY(v);
  else if (n == "scaleX") setScaleX(v);
  else if (n == "scaleY") setScaleY(v);
  else if (n == "scale") setScale(v);
  else if (n == "rotation") setRotation(v);
  else if (n == "alpha") setAlpha(v);
  else if (n == "rotationX") setRotationX(v);
  else if (n == "rotationY") setRotationY(v);
  else if (n == "z") setZ(v);
  else if (n == "visible") setVisible(v >= 0.5);
  else if (n == "tintAmount") setTint(tintColor_, v);
  else return false;
  return true;
}

void DisplayObject::setParent(Container* p) { parent_ = p; }

void DisplayObject::onStageChanged(bool added) {
  Event e{added ? EventType::AddedToStage : EventType::RemovedFromStage};
  e.target = this;
  dispatchEvent(e);
}

// ---------------------------------------------------------------- Container

Container::~Container() {
  // A child may outlive its container through another shared pointer, so its bare parent pointer
  // is cleared.
  for (auto& c : children_) c->parent_ = nullptr;
}

DisplayObject* Container::addChild(DisplayPtr child) { return addChildAt(std::move(child), children_.size()); }

// Null and the container itself are refused. A child already here only changes place, with no
// stage events; one from elsewhere leaves its old parent first, so no object has two parents. The
// `child` parameter keeps it alive between the two.
DisplayObject* Container::addChildAt(DisplayPtr child, size_t index) {
  if (!child || child.get() == this) return nullptr;
  DisplayObject* raw = child.get();
  if (raw->parent_ == this) {
    setChildIndex(raw, index);
    return raw;
  }
  if (raw->parent_) raw->parent_->removeChild(raw);
  insertChild(std::move(child), index);
  return raw;
}

void Container::insertChild(DisplayPtr child, size_t index) {
  DisplayObject* raw = child.get();
  // An index past the end means on top.
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
  // The parent is set first because invalidateParent climbs through it. The stage event comes
  // last, so its listeners find the child in place.
  raw->setParent(this);
  raw->invalidateParent();
  if (onStage()) raw->onStageChanged(true);
}

DisplayPtr Container::removeChild(DisplayObject* child) {
  auto idx = childIndex(child);
  if (!idx) return nullptr;
  return removeChildAt(*idx);
}

DisplayPtr Container::removeChildAt(size_t index) {
  if (index >= children_.size()) return nullptr;
  bool wasOnStage = onStage();
  // This copy keeps the child alive once it is erased from the list.
  DisplayPtr child = children_[index];
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
  // Both this and the event need the parent link: one climbs through it to mark the change, and
  // listeners can still reach the stage. That is why the parent is cleared last.
  child->invalidateParent();
  if (wasOnStage) child->onStageChanged(false);
  child->setParent(nullptr);
  return child;
}

void Container::removeChildren() {
  while (!children_.empty()) removeChildAt(children_.size() - 1);
}

bool Container::contains(const DisplayObject* o) const {
  for (const DisplayObject* p = o; p; p = p->parent())
    if (p == this) return true;
  return false;
}

DisplayObject* Container::childAt(size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

std::optional<size_t> Container::childIndex(const DisplayObject* child) const {
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == child) return i;
  return std::nullopt;
}

void Container::setChildIndex(DisplayObject* child, size_t index) {
  auto from = childIndex(child);
  if (!from) return;
  // `index` is the place the child has afterwards. Moving A to 2 in [A, B, C] gives [B, C, A].
  // addChild on a child already here passes 3 in that case, which is brought down to 2.
  index = std::min(index, children_.size() - 1);
  if (*from == index) return;
  DisplayPtr keep = children_[*from];
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(*from));
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(keep));
  invalidate();
}

void Container::bringToFront(DisplayObject* child) {
  if (!children_.empty()) setChildIndex(child, children_.size() - 1);
}

DisplayObject* Container::child(std::string_view name) const {
  for (const auto& c : children_)
    if (c->name() == name) return c.get();
  return nullptr;
}

// Walks a path such as "panel/button" one name at a time. Empty parts are skipped, so "a//b" finds
// the same as "a/b"; an empty path gives null.
DisplayObject* Container::find(std::string_view path) const {
  const Container* at = this;
  DisplayObject* found = nullptr;
  while (!path.empty()) {
    if (!at) return nullptr;
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    found = at->child(part);
    if (!found) return nullptr;
    // Null for an object that holds no children. That is fine for the last name, but any path left
    // over then fails at the top of the loop.
    at = dynamic_cast<const Container*>(found);
  }
  return found;
}

void Container::setPerspective(std::optional<Perspective> p) {
  perspective_ = p;
  invalidate();
}

Rect Container::localBounds() const {
  Rect r;
  for (const auto& c : children_) {
    // Hidden children and masks add nothing to what the container covers.
    if (!c->visible() || c->isMask()) continue;
    // A cached child that has not changed since its picture was made still covers that picture's box.
    const auto& cache = c->bitmapCache();
    Rect cb = cache.image && !c->changed() ? cache.bounds : c->localBounds();
    if (cb.empty) continue;
    // applyBox gives the box around the child's turned box, so the result can be larger than the
    // drawn outline. A child's depth plays no part here, only its flat matrix.
    r.include(c->localMatrix().applyBox(cb));
  }
  return r;
}

bool Container::hitLocal(Point local) const {
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    const DisplayObject& c = **it;
    if (!c.visible() || c.isMask()) continue;
    // Drawn flat inside a projected branch, a plane that faces away is left out: so is its hit.
    if (c.is3D() && c.facesAway() && (is3D() || insideProjection())) continue;
    if (c.mask()) {
      // The mask may sit anywhere in the tree, so the point goes out to the root's space and back
      // into the mask's.
      auto m = c.mask()->globalToLocal(localToGlobal(local));
      if (!m || !c.mask()->hitLocal(*m)) continue;
    }
    std::optional<Point> inChild;
    if (c.is3D()) {
      // A child with depth is not described by its flat matrix, so the point takes the full way
      // through the root's space. Other children need only their own inverse, and one scaled to 0
      // has none and cannot be hit.
      inChild = c.globalToLocal(localToGlobal(local));
    } else if (auto inv = c.localMatrix().inverse()) {
      inChild = inv->apply(local);
    }
    if (inChild && c.hitLocal(*inChild)) return true;
  }
  return false;
}

void Container::onStageChanged(bool added) {
  DisplayObject::onStageChanged(added);
  // Listeners may add or remove children while the event travels down. The copy keeps the loop
  // steady, and the parent check skips those that have left.
  auto snapshot = children_;
  for (auto& c : snapshot)
    if (c->parent() == this) c->onStageChanged(added);
}

// ---------------------------------------------------------------- Shape

void Shape::setArt(ArtPtr art) {
  art_ = std::move(art);
  // Measured again by localBounds when next asked for.
  artBounds_.reset();
  invalidate();
}

void Shape::lineStyle(double width, Color color, LineCap cap) {
  lineColor_ = Paint::solid(color);
  lineStyle_ = StrokeStyle{width, cap, LineJoin::Round, 4};
  // The next line starts an item of its own, so lines already drawn keep their style. A fill that
  // is open keeps the line it copied in beginFill.
  strokeOpen_ = false;
}

// Lines drawn outside a fill share one item until strokeOpen_ is cleared by a new style, a fill or
// clearGraphics. While it is true, the last item in drawn_ is that stroke.
VectorItem& Shape::currentStroke() {
  if (!strokeOpen_) {
    VectorItem item;
    item.stroke = lineColor_;
    item.strokeStyle = lineStyle_;
    drawn_.items.push_back(std::move(item));
    strokeOpen_ = true;
  }
  return drawn_.items.back();
}

void Shape::moveTo(double x, double y) {
  if (fill_) {
    drawn_.items.back().path.moveTo({x, y});
  } else {
    currentStroke().path.moveTo({x, y});
  }
  invalidate();
}

void Shape::lineTo(double x, double y) {
  VectorItem& item = fill_ ? drawn_.items.back() : currentStroke();
  // A line without a moveTo starts at (0, 0).
  if (item.path.isEmpty()) item.path.moveTo({0, 0});
  item.path.lineTo({x, y});
  invalidate();
}

void Shape::beginFill(Color color) {
  VectorItem item;
  item.fill = Paint::solid(color);
  item.stroke = lineColor_;
  item.strokeStyle = lineStyle_;
  // While fill_ is set, the last item in drawn_ is the fill's, and the drawing calls add to it on
  // that basis.
  drawn_.items.push_back(std::move(item));
  fill_ = color;
  strokeOpen_ = false;
}

void Shape::endFill() {
  // Closing the path gives its outline the last edge as well.
  if (fill_ && !drawn_.items.empty()) drawn_.items.back().path.close();
  fill_.reset();
  strokeOpen_ = false;
  invalidate();
}

void Shape::drawRect(double x, double y, double w, double h) {
  VectorItem& item = fill_ ? drawn_.items.back() : currentStroke();
  item.path.rect(x, y, w, h);
  invalidate();
}

void Shape::drawCircle(double x, double y, double r) {
  VectorItem& item = fill_ ? drawn_.items.back() : currentStroke();
  item.path.ellipse(x, y, r, r);
  invalidate();
}

void Shape::clearGraphics() {
  drawn_.items.clear();
  strokeOpen_ = false;
  // Has to go together with the items: with fill_ still set, the next drawing call would reach for
  // the last item of an empty list. The line style stays.
  fill_.reset();
  invalidate();
}

Rect Shape::localBounds() const {
  // The art's box is worked out once and kept, while the box of what was drawn at run time is
  // taken afresh on each call.
  if (art_ && !artBounds_) artBounds_ = art_->bounds();
  Rect r = art_ ? *artBounds_ : Rect{};
  r.include(drawn_.bounds());
  return r;
}

bool Shape::hitLocal(Point local) const { return (art_ && art_->hits(local)) || drawn_.hits(local); }

void Shape::drawContent(Canvas& canvas, const Matrix& toDevice, double alpha) const {
  // The art goes first, so run-time drawing lies on top of it.
  if (art_) drawArt(canvas, *art_, toDevice, alpha);
  if (!drawn_.items.empty()) drawArt(canvas, drawn_, toDevice, alpha);
}

// ---------------------------------------------------------------- TextField

void TextField::setText(std::string t) {
  if (t == text_) return;
  text_ = std::move(t);
  invalidate();
}

void TextField::setStyle(TextStyle s) {
  style_ = std::move(s);
  invalidate();
}

void TextField::setSize(double w, double h) {
  width_ = w;
  height_ = h;
  invalidate();
}

void TextField::setWordWrap(bool v) {
  wordWrap_ = v;
  invalidate();
}

void TextField::drawContent(Canvas& canvas, const Matrix& toDevice, double alpha) const {
  if (text_.empty()) return;
  canvas.setTransform(toDevice);
  // Centred and right-aligned text needs the box width to line up in, so it gets the width even
  // without word wrap. Left-aligned text without wrap gets 0, which means no wrapping.
  canvas.drawText(style_, text_, wordWrap_ || style_.align != TextAlign::Left ? width_ : 0, alpha);
}

// ---------------------------------------------------------------- Bitmap

Bitmap::Bitmap(std::shared_ptr<const BitmapData> data) : data_(std::move(data)) { setMouseEnabled(false); }

Rect Bitmap::localBounds() const {
  if (!data_) return {};
  // The box comes from the data's stated size, whatever its picture covers.
  return Rect::of(0, 0, data_->width, data_->height);
}

void Bitmap::drawContent(Canvas& canvas, const Matrix& toDevice, double alpha) const {
  if (!data_) return;
  canvas.setTransform(toDevice);
  // The flat colour goes under the picture and is left out when fully transparent.
  if (data_->fill.a > 0) {
    Path box;
    box.rect(0, 0, data_->width, data_->height);
    canvas.fillPath(box, Paint::solid(data_->fill), FillRule::NonZero, alpha);
  }
  if (data_->picture) drawArt(canvas, *data_->picture, toDevice, alpha);
}

}  // namespace rt
