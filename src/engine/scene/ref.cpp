#include "engine/scene/ref.h"

namespace qv {

void LifeLink::release() {
    if (--life_->holders == 0) delete life_;
}

Object::Object() {
    link_.life_ = new LifeLink::Life;
}

Object::~Object() {
    expireRefs();
}

void failEmptyRef() {
    fail("use of an empty or destroyed reference");
}

} // namespace qv
