/*
 * Declares the inventory card for a pet, a merge card whose item number is the pet's grade.
 */
#pragma once

#include "game/merge/merge_card.h"

namespace qv {

class Pet_Item final : public MergeCard {
public:
    int PetNum() const { return item(); }

private:
    void dress() override;
    void tapped() override;

    Ref<Node> Lock_obj;
    FIELDS_WITH(MergeCard, Lock_obj)
};

} // namespace qv
