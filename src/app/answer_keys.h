#pragma once

namespace kq {
class Object;
class Scene;
}  // namespace kq

namespace kavren::app {

// On a desktop, keys 1 to 4 press the answers of the quiz on screen: the object answer key `index` (0 to 3) stands
// for, or null. The backend clicks its centre through the normal routing, so a covered or hidden answer takes nothing.
kq::Object* answerForKey(kq::Scene& scene, int index);

}  // namespace kavren::app
