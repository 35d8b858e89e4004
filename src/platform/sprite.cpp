/*
 * Gives sprites their serial numbers and default sizes, and places them in the world and the
 * camera's view.
 */
#include "platform/sprite.h"

#include "platform/runtime.h"

namespace platform {
namespace {

std::uint64_t spritesMade = 0;

}  // namespace

Sprite::Sprite(std::string_view pictureName, int drawOrder, Vec2 units)
    : order(drawOrder), size(units), serial_(++spritesMade) {
  isSprite_ = true;
  if (!pictureName.empty()) SetSprite(pictureName);
}

void Sprite::SetSprite(const Picture* newPicture) {
  picture = newPicture;
  // A picture 200 pixels wide makes a sprite 2 units wide.
  if (picture && size == Vec2{}) size = picture->size / pixelsPerUnit;
}

Transform Sprite::worldTransform() const {
  Transform transform = localTransform();
  for (const Object* above = parent(); above; above = above->parent())
    transform = above->localTransform() * transform;
  return transform;
}

Rect Sprite::rangeInView() const {
  // Half the sprite's size comes off each side: a view 10 wide leaves a sprite 2 wide a range of
  // 8.
  return scene().camera.view(runtime().screen()).grown(-worldBounds().size() / 2);
}

}  // namespace platform
