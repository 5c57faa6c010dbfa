#pragma once

#include "game/pets/pet_system.h"

namespace qv {

// An inventory place or an equip slot, with the lock that belongs to whichever pet stands there.
class PetPlace {
public:
    static PetPlace owned(int place) {
        return {PetSystem::Owned_Pet_list()[place], PetSystem::Owned_Pet_LockGroup()[place]};
    }
    static PetPlace equipped(int slot) {
        return {PetSystem::Selected_items()[slot], PetSystem::Selected_LockGroup()[slot]};
    }

    int grade() const { return grade_; }
    bool isEmpty() const { return grade_ < 0; }
    bool isLocked() const { return lock_ != -1; }
    bool isTopGrade() const { return grade_ >= PetSystem::PetCount - 1; }
    // Two free pets of one grade, even the top one.
    bool pairsWith(const PetPlace& other) const {
        return !isEmpty() && grade_ == other.grade_ && !isLocked() && !other.isLocked();
    }

    void exchangeWith(const PetPlace& other) const {
        std::swap(grade_, other.grade_);
        std::swap(lock_, other.lock_);
    }
    // Returns the new grade.
    int mergeInto(const PetPlace& target) const {
        grade_ = lock_ = target.lock_ = -1;
        return ++target.grade_;
    }

private:
    PetPlace(int& grade, int& lock) : grade_(grade), lock_(lock) {}

    int &grade_, &lock_;
};

} // namespace qv
