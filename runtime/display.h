// The display list: objects with transforms, containers, vector shapes, text
// fields and plain images.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "canvas.h"
#include "events.h"
#include "geom.h"
#include "paint.h"

namespace rt {

class Container;
class Stage;

// Anything whose numeric properties a tween can drive.
class Tweenable : public std::enable_shared_from_this<Tweenable> {
 public:
  virtual ~Tweenable() = default;
  virtual std::optional<double> getProperty(std::string_view name) const = 0;
  virtual bool setProperty(std::string_view name, double value) = 0;
};
using TweenablePtr = std::shared_ptr<Tweenable>;

// A soft halo around what an object draws, drawn under it like a rim light.
struct Glow {
  Color color;
  double radius = 4;      // stage units beyond the object's edge
  double strength = 1;    // the halo's alpha
  friend bool operator==(const Glow&, const Glow&) = default;
};

class DisplayObject : public Tweenable {
 public:
  DisplayObject();
  ~DisplayObject() override;
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  template <class T = DisplayObject>
  std::shared_ptr<T> self() {
    return std::dynamic_pointer_cast<T>(shared_from_this());
  }

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  Container* parent() const { return parent_; }
  Stage* stage() const;  // the stage this object is on, or null
  bool onStage() const { return stage() != nullptr; }

  double x() const { return x_; }
  double y() const { return y_; }
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }
  double rotation() const { return rotation_; }  // degrees, clockwise, within (-180, 180]
  double alpha() const { return alpha_; }
  bool visible() const { return visible_; }
  double rotationX() const { return rotationX_; }
  double rotationY() const { return rotationY_; }
  double z() const { return z_; }
  void setX(double v);
  void setY(double v);
  void setPosition(double x, double y);
  void setScaleX(double v);
  void setScaleY(double v);
  void setScale(double v);
  void setRotation(double v);
  void setAlpha(double v);
  void setVisible(bool v);
  void setRotationX(double v);
  void setRotationY(double v);
  void setZ(double v);
  bool is3D() const { return rotationX_ != 0 || rotationY_ != 0 || z_ != 0; }
  // Turned a quarter or more about either axis: it shows its back or its edge.
  bool facesAway() const;
  // Whether an ancestor already projects this object's branch (its own depth is then drawn flat).
  bool insideProjection() const;

  // Colour tint: every pixel moves toward `color` by `amount` (0 to 1).
  void setTint(Color color, double amount);
  Color tintColor() const { return tintColor_; }
  double tintAmount() const { return tintAmount_; }

  // The mask shows this object only where the mask object has coverage.
  // The mask object is not drawn on its own.
  void setMask(std::shared_ptr<DisplayObject> mask);
  const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
  bool isMask() const { return maskUsers_ > 0; }

  // None by default; the renderer keeps a picture of the halo while the object does not change.
  void setGlow(std::optional<Glow> glow);
  const std::optional<Glow>& glow() const { return glow_; }

  void setCacheAsBitmap(bool v);
  bool cacheAsBitmap() const { return cacheAsBitmap_; }
  // A mover (a particle drifting over a room) is left out of
  // the cached pictures of its ancestors and drawn over the outermost of them
  // with that picture's own transform, so its moves redraw no picture: they
  // only mark the stage as changed. It is then drawn above everything else in
  // that picture, and the masks and tints of the ancestors between pass it by.
  void setAboveCache(bool v);
  bool aboveCache() const { return aboveCache_; }

  // Pointer input: whether this object can be an event target, and whether it
  // asks for a hand cursor.
  bool mouseEnabled() const { return mouseEnabled_; }
  void setMouseEnabled(bool v) { mouseEnabled_ = v; }
  bool handCursor() const { return handCursor_; }
  void setHandCursor(bool v) { handCursor_ = v; }

  // Transform to the parent's space (2D part only).
  Matrix localMatrix() const;
  // Depth transform to the parent's space.
  Matrix3D localMatrix3D() const;
  // Local space to stage space, perspective included.
  Homography concatenatedTransform() const;
  Point localToGlobal(Point p) const;
  // Null when the object is seen edge-on and the point has no local position.
  std::optional<Point> globalToLocal(Point p) const;

  // Box of what this object draws, in its own space; empty when nothing.
  virtual Rect localBounds() const = 0;
  // Box in the space of `target` (stage when null).
  Rect boundsIn(const DisplayObject* target = nullptr) const;
  // Whether a stage point lies on the visible shape (exact geometry, masks included).
  bool hitTestPoint(Point stagePoint) const;
  // Whether the stage boxes of the two objects overlap.
  bool hitTestObject(const DisplayObject& other) const;

  // Pointer position in this object's space.
  Point mouse() const;

  ListenerId addEventListener(EventType type, Listener fn) { return listeners_.add(type, std::move(fn)); }
  bool removeEventListener(ListenerId id) { return listeners_.remove(id); }
  void removeAllListeners() { listeners_.removeAll(); }
  bool hasListener(EventType type) const { return listeners_.has(type); }
  void dispatchEvent(Event& e);

  std::optional<double> getProperty(std::string_view name) const override;
  bool setProperty(std::string_view name, double value) override;

  // Change tracking for cached bitmaps. `invalidate` marks this object and its
  // ancestors as changed; the renderer clears the mark when it has redrawn.
  void invalidate();
  bool changed() const { return changed_; }
  void clearChanged() { changed_ = false; }
  // Whether this is as the library made it, untouched since: it then looks
  // like every other instance of its symbol at its frame. The library marks
  // it; any change to it or below clears the mark for good.
  bool asMade() const { return asMade_; }
  void markAsMade() { asMade_ = true; }

  // For the renderer: hit test in local space, ignoring visibility.
  virtual bool hitLocal(Point local) const = 0;
  virtual void drawContent(Canvas& canvas, const Matrix& toDevice, double alpha) const = 0;

  // Renderer-owned cache of this object as a bitmap.
  struct BitmapCache {
    ImagePtr image;
    Rect whole;        // local box of the subtree
    Rect bounds;       // local box the image covers: all of it, or what a view sees of it
    double scale = 0;  // device pixels per local unit when it was drawn
    std::pair<int, int> pixels;  // the image's size as asked for
    double askedScale = 0;  // the scale the last frame wanted: a change means a zoom is under way
    bool slides = false;    // moved across the view at one scale: pictured whole, not as seen
    // The image shrunk by 2^x across and 2^y down, made when a plane is seen foreshortened.
    std::map<std::pair<int, int>, ImagePtr> reduced;
    // The halo of a glowing object, made from `image` with that glow.
    struct Halo {
      ImagePtr image;
      const Image* madeFrom = nullptr;
      Glow glow;
      double devicePixels = 0;  // its width
    } halo;
  };
  BitmapCache& bitmapCache() const { return bitmapCache_; }

 protected:
  friend class Container;
  virtual void setParent(Container* p);
  virtual void onStageChanged(bool added);
  void invalidateParent();

 private:
  bool hitVisible(Point stagePoint) const;

  std::string name_;
  Container* parent_ = nullptr;
  double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
  double rotationX_ = 0, rotationY_ = 0, z_ = 0;
  bool visible_ = true;
  Color tintColor_;
  double tintAmount_ = 0;
  std::shared_ptr<DisplayObject> mask_;
  int maskUsers_ = 0;
  std::optional<Glow> glow_;
  bool cacheAsBitmap_ = false;
  bool aboveCache_ = false;
  bool mouseEnabled_ = true;
  bool handCursor_ = false;
  bool changed_ = true;
  bool asMade_ = false;
  ListenerList listeners_;
  mutable BitmapCache bitmapCache_;
};

using DisplayPtr = std::shared_ptr<DisplayObject>;

// An object with children drawn in order, the last on top.
class Container : public DisplayObject {
 public:
  ~Container() override;

  DisplayObject* addChild(DisplayPtr child);
  DisplayObject* addChildAt(DisplayPtr child, size_t index);
  DisplayPtr removeChild(DisplayObject* child);  // null if not a child
  DisplayPtr removeChildAt(size_t index);
  void removeChildren();
  bool contains(const DisplayObject* o) const;  // self or a descendant
  size_t numChildren() const { return children_.size(); }
  DisplayObject* childAt(size_t index) const;
  std::optional<size_t> childIndex(const DisplayObject* child) const;
  void setChildIndex(DisplayObject* child, size_t index);
  void bringToFront(DisplayObject* child);
  const std::vector<DisplayPtr>& children() const { return children_; }

  // The first child of that name, or null.
  DisplayObject* child(std::string_view name) const;
  template <class T>
  T* childAs(std::string_view name) const {
    return dynamic_cast<T*>(child(name));
  }
  // A descendant by a path of child names separated by '/', or null.
  DisplayObject* find(std::string_view path) const;
  // The same, as the wanted type (null when it is something else).
  template <class T>
  T* find(std::string_view path) const {
    return dynamic_cast<T*>(find(path));
  }

  // Whether pointer events may target children (otherwise this object is the target).
  bool mouseChildren() const { return mouseChildren_; }
  void setMouseChildren(bool v) { mouseChildren_ = v; }

  // Perspective for 3D children, in this container's space; the stage's otherwise.
  void setPerspective(std::optional<Perspective> p);
  const std::optional<Perspective>& perspective() const { return perspective_; }

  Rect localBounds() const override;
  bool hitLocal(Point local) const override;
  void drawContent(Canvas&, const Matrix&, double) const override {}

 protected:
  void onStageChanged(bool added) override;
  void insertChild(DisplayPtr child, size_t index);

 private:
  std::vector<DisplayPtr> children_;
  bool mouseChildren_ = true;
  std::optional<Perspective> perspective_;
};

// Vector art from the library plus lines drawn at run time.
class Shape : public DisplayObject {
 public:
  Shape() = default;
  explicit Shape(ArtPtr art) : art_(std::move(art)) {}

  const ArtPtr& art() const { return art_; }
  // Whether lines or fills were drawn on it at run time, over its art.
  bool drawnAtRunTime() const { return !drawn_.items.empty(); }
  void setArt(ArtPtr art);

  // Drawing at run time.
  void lineStyle(double width, Color color, LineCap cap = LineCap::Round);
  void moveTo(double x, double y);
  void lineTo(double x, double y);
  void beginFill(Color color);
  void endFill();
  void drawRect(double x, double y, double w, double h);
  void drawCircle(double x, double y, double r);
  void clearGraphics();
  const VectorArt& graphics() const { return drawn_; }

  Rect localBounds() const override;
  bool hitLocal(Point local) const override;
  void drawContent(Canvas& canvas, const Matrix& toDevice, double alpha) const override;

 private:
  VectorItem& currentStroke();
  ArtPtr art_;
  // The art never changes, so its box is measured once: a cache that holds
  // this shape measures it every time the cache is redrawn.
  mutable std::optional<Rect> artBounds_;
  VectorArt drawn_;
  Paint lineColor_;
  StrokeStyle lineStyle_;
  bool strokeOpen_ = false;
  std::optional<Color> fill_;
};

// A box of text. Its hit area is the whole box.
class TextField : public DisplayObject {
 public:
  const std::string& text() const { return text_; }
  void setText(std::string t);
  const TextStyle& style() const { return style_; }
  void setStyle(TextStyle s);
  double width() const { return width_; }
  double height() const { return height_; }
  void setSize(double w, double h);
  bool wordWrap() const { return wordWrap_; }
  void setWordWrap(bool v);

  Rect localBounds() const override { return Rect::of(0, 0, width_, height_); }
  bool hitLocal(Point local) const override { return localBounds().contains(local); }
  void drawContent(Canvas& canvas, const Matrix& toDevice, double alpha) const override;

 private:
  std::string text_;
  TextStyle style_;
  double width_ = 100, height_ = 20;
  bool wordWrap_ = true;
};

// Shared pixels of plain images: a solid colour, or a picture drawn once.
struct BitmapData {
  int width = 0, height = 0;
  Color fill{0, 0, 0, 1};
  ArtPtr picture;  // drawn over the fill when set
};

// A plain image. It takes no pointer input: presses pass through it.
class Bitmap : public DisplayObject {
 public:
  explicit Bitmap(std::shared_ptr<const BitmapData> data);
  const std::shared_ptr<const BitmapData>& data() const { return data_; }

  Rect localBounds() const override;
  bool hitLocal(Point local) const override { return localBounds().contains(local); }
  void drawContent(Canvas& canvas, const Matrix& toDevice, double alpha) const override;

 private:
  std::shared_ptr<const BitmapData> data_;
};

}  // namespace rt
