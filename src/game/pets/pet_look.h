#pragma once

#include "game/merge/item_face.h"

namespace qv {

class Text;

ItemLook petLook(int grade);
void showPetBonuses(int grade, Text& money, Text& skip);

// A pet's card that takes no touches.
class Pet_Item_Demo final : public Component {
public:
    void Reload(int petNum);

private:
    void onEnable() override;

    int PetNum = -1;
    FIELDS(PetNum)
};

} // namespace qv
