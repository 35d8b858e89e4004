/*
 * Carries a companion from a list cell to a seat. The cell notes the character id when the drag
 * begins and moves a translucent face along with the pointer. The seat finds the cell through
 * pointer.dragged, reads that id and passes it to CompanionMenu::drop.
 */
#include "camp/main/drag_drop.h"

#include "camp/main/companion_menu.h"
#include "camp/pictures.h"

namespace pelka::camp {
namespace {

constexpr Color carriedColor{1, 1, 1, 0.8f}, leftBehindColor{0.6f, 0.6f, 0.6f, 0.6f};
constexpr Color targetFrameColor{0, 0, 1, 1}, targetIconColor{0.8f, 0.8f, 0.8f, 0.6f};

// The cast gives null when nothing, or another kind of widget, is being dragged; 0 then stands for
// no companion.
int carriedBy(const Pointer& pointer) {
  const auto* source = dynamic_cast<const DragObject*>(pointer.dragged);
  return source ? source->carried() : 0;
}

}  // namespace

DragObject::DragObject(Place place, CompanionMenu& menu, int cell)
    : Button(place, "ui/card"),
      figure(ui::image(ui::image(*this, {0, -112, place.width - 24, 200, Anchor::Top}, "ui/well"),
                       Place::filling(2, 2), "")),
      caption(ui::label(*this, {0, 60, place.width - 12, 100, Anchor::Bottom}, "",
                        {.wrap = true, .lineHeight = 1.15f})),
      menu_(menu),
      thisid(cell) {}

void DragObject::onBeginDrag(const Pointer& pointer) {
  carried_ = menu_.characterInCell(thisid);
  // An empty cell makes no picture, so onDrag has nothing to move.
  if (carried_ == 0) return;
  draggingObject = &ui::image(menu_, {0, 0, 100, 100}, pictures::dollFace(carried_));
  draggingObject->name = "Dragging Object";
  draggingObject->color = carriedColor;
  figure.color = leftBehindColor;
  onDrag(pointer);
}

void DragObject::onDrag(const Pointer& pointer) {
  // The picture is a child of the menu, so the pointer's position is converted back into the
  // menu's layout coordinates.
  if (draggingObject) draggingObject->setPosition(menu_.toLayout().undo(pointer.position));
}

void DragObject::onEndDrag(const Pointer& /*pointer*/) {
  // DropObject::onDrop reads this id, so the drop has to arrive before the drag ends.
  carried_ = 0;
  figure.color = {};
  if (draggingObject) draggingObject->destroy();
}

DropObject::DropObject(Place place, CompanionMenu& menu, int seat)
    : Button(place, "ui/plate"),
      iconImage(ui::image(ui::image(*this, Place::filling(9, 9), "ui/card_gold"), Place::filling(7, 7), "")),
      menu_(menu),
      thisid(seat) {}

void DropObject::onPointerEnter(const Pointer& pointer) {
  if (!enabled || carriedBy(pointer) == 0) return;
  color = targetFrameColor;
  iconImage.color = targetIconColor;
}

void DropObject::onPointerExit(const Pointer& /*pointer*/) { color = iconImage.color = {}; }

void DropObject::onDrop(const Pointer& pointer) {
  color = iconImage.color = {};
  menu_.drop(thisid, carriedBy(pointer));
}

}  // namespace pelka::camp
