/*
 * Runs the pet screen, where both draw buttons go through drawPet with their own balance and
 * charge.
 */
#include "game/pets/popup_pet.h"

#include "game/boot/game_root.h"
#include "game/economy/currency_system.h"
#include "game/guns/popup_gun_collection.h"
#include "game/pets/pet_item_list.h"
#include "game/pets/pet_slot.h"
#include "game/pets/popup_new_pet.h"
#include "game/sound/sound_manager.h"
#include "game/ui/ui_system.h"

namespace qv {
namespace {

// The same number in pet coins and in gems.
constexpr int drawCost = PetSystem::DrawCost_PetCoin;

void drawPet(int balance, const Callback& charge) {
    // The balance is tested first, so with 99 coins DrawPet never runs. Payment comes only after
    // the pet has found a place, so a full inventory plays the refusal sound and costs nothing.
    if (balance < drawCost || GameRoot::Instance().petSystem().DrawPet(0) == -1)
        return Sound_manager::PlaySfx(SfxType::Dont);
    charge();
    // Appears only for the first pet of grade 0; later draws just play the sound.
    PopupNewPet::Show(0);
    Sound_manager::PlaySfx(SfxType::Spawn);
}

} // namespace

REGISTER_COMPONENT(PopupPet)
REGISTER_COMPONENT(PopupPetDrawInfo)

void PopupPet::OnShowBefore() {
    CommonUIBase::OnShowBefore();
    // The list reference may be unset, while the equip slots reload either way.
    if (_itemList) _itemList->ReloadList();
    Pet_Slot::ReloadAll();
}

void PopupPet::OnClick_DrawNormal() {
    drawPet(CurrencySystem::PetCoin(), [] { CurrencySystem::Lose_PetCoin(drawCost); });
}

void PopupPet::OnClick_DrawDia() {
    drawPet(CurrencySystem::Dia(),
            [] { CurrencySystem::Lose_Dia(drawCost, CurrencySystem::DiaUse_Type::Pet); });
}

void PopupPet::OnClick_DrawInfo() {
    ui().OpenUI<PopupPetDrawInfo>();
}

void PopupPet::OnClick_GunCollection() {
    ui().OpenUI<PopupGunCollection>();
}

} // namespace qv
