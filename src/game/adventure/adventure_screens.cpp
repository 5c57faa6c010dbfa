/*
 * Draws the adventure screens: the panel with its maps, the popups for entering, leaving and
 * rewards, and the counters for tickets and cores. The lasting state is held by AdventureSystem
 * and PetSystem; the views remember which map or pets they show and are reloaded after a change. A
 * map item opens the info list, an info item opens the enter popup, and its start button spends
 * tickets and hands over the chosen pets. Popups refresh the panel through
 * Adventure_Panel::Instance, which can be null. Countdowns and the reward animation run as
 * coroutines.
 */
#include "game/adventure/adventure_screens.h"

#include "base/format.h"
#include "base/math.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/adventure/adventure_map_rig.h"
#include "game/adventure/relic_system.h"
#include "game/boot/game_root.h"
#include "game/merge/show_or_reload.h"
#include "game/pets/pet_look.h"
#include "game/pets/pet_system.h"
#include "game/sound/sound_manager.h"
#include "game/squad/unit_manager.h"
#include "game/tables/localize.h"
#include "game/ui/ui_system.h"

#include <algorithm>

namespace qv {
namespace {

AdventureSystem* adventure() {
    return AdventureSystem::Sys();
}

PetSystem& pets() {
    return GameRoot::Instance().petSystem();
}

void playSfx(SfxType sound) {
    Sound_manager::PlaySfx(sound);
}

// Callers pass the image's present colour as the fallback, so a colour list that is too short
// leaves the image as it is.
Color colorOf(const std::vector<Color>& colors, Map_Type type, Color fallback = Color::rgb(0xffffff)) {
    const int t = static_cast<int>(type);
    return t >= 0 && t < std::ssize(colors) ? colors[t] : fallback;
}

// An index outside the list hides all the objects.
void showOnly(const std::vector<Ref<Node>>& objects, int shown) {
    for (int i = 0; i < std::ssize(objects); ++i) setActive(objects[i].get(), i == shown);
}

void setCoreLook(Image* icon, Image* panel, const std::vector<Color>& colors, Map_Type type) {
    if (icon) icon->sprite = AdventureSystem::Core_sprite_return(static_cast<int>(type));
    if (panel) panel->color = colorOf(colors, type, panel->color);
}

// Levels are held from 0 and shown from 1, so level 0 reads "Lv.1".
std::string levelText(int lv) {
    return formatText("Lv.{0}", lv + 1);
}

} // namespace

REGISTER_COMPONENT(PopupAdventure)
REGISTER_COMPONENT(Adventure_Panel)
REGISTER_COMPONENT(Adventure_Map_item)
REGISTER_COMPONENT(Adventure_Map_info_item)
REGISTER_COMPONENT(Adventure_Pet_Slot)
REGISTER_COMPONENT(Adventure_Enter_popup)
REGISTER_COMPONENT(Adventure_PetSelect_Slot)
REGISTER_COMPONENT(Adventure_PetSelect_popup)
REGISTER_COMPONENT(PopupAdventureExit)
REGISTER_COMPONENT(PopupAdventureReward)
REGISTER_COMPONENT(Adventure_Ticket_UI)
REGISTER_COMPONENT(Currency_Core)

void PopupAdventure::showTab(bool relics) {
    setActive(Expedition_obj.get(), !relics);
    setActive(Relic_obj.get(), relics);
    // Mark 1 belongs to the relics. Comparing the two conditions lights it for the relic tab and
    // lights the other marks for the expedition tab.
    for (int i = 0; i < std::ssize(TabOn_objs); ++i) setActive(TabOn_objs[i].get(), (i == 1) == relics);
}

void Adventure_Panel::onCreate() {
    Instance = this;
}

void Adventure_Panel::onDestroy() {
    // Another panel may have registered itself in the meantime, and its entry must survive the end
    // of this one.
    if (Instance == this) Instance = nullptr;
}

void Adventure_Panel::onEnable() {
    whileEnabled(AdventureSystem::OnCoreChanged().subscribe([this] { Alert_Reload(); }));
    setActive(Adventure_Maplist_popup.get(), false);
    setActive(enter_popup.get(), false);
    // The rig's camera draws nothing while the rig is inactive, so it has to be switched on for
    // the panel's picture.
    Adventure_Map_Rig::Get().node().setActive(true);
    RenderTexture_Map_Reload();
    Map_List_Reload();
    Exp_Reload();
    Alert_Reload();
    // Returns to the map type looked at last. This also turns the map list, hidden above, back on.
    Map_Info_List_Reload(shownType_);
    // Both flags are static and outlast the panel, so onDisable() must clear them again.
    Unit_manager::is_Shoot_Mute = true;
    Unit_manager::is_ForceWalk = true;
}

void Adventure_Panel::onDisable() {
    Adventure_Map_Rig::Get().node().setActive(false);
    Unit_manager::is_Shoot_Mute = false;
    Unit_manager::is_ForceWalk = false;
}

void Adventure_Panel::RenderTexture_Map_Reload() {
    Adventure_Map_Rig& rig = Adventure_Map_Rig::Get();
    if (_fieldRawImage) _fieldRawImage->camera = rig.Camera;
    rig.ShowMap(static_cast<int>(shownType_));
    // Collects the pets that can still be sent out, equipped ones first. The rig fills its display
    // pets in this order, so when there are too few places the owned pets at the end are the ones
    // left out.
    std::vector<int> home;
    const auto& selected = PetSystem::Selected_items();
    for (int i = 0; i < selected.count(); ++i)
        if (pets().CanDispatchSelected(i)) home.push_back(selected[i]);
    const auto& owned = PetSystem::Owned_Pet_list();
    for (int i = 0; i < owned.count(); ++i)
        if (pets().CanDispatchOwned(i)) home.push_back(owned[i]);
    rig.ShowPets(home);
}

void Adventure_Panel::Map_Info_List_Reload(Map_Type type) {
    // Stored first because RenderTexture_Map_Reload() and the next onEnable() take the type from
    // here.
    shownType_ = type;
    setActive(Adventure_Maplist_popup.get(), true);
    for (int i = 0; i < std::ssize(Adventure_Map_Info_list); ++i)
        if (Adventure_Map_info_item* item = Adventure_Map_Info_list[i].get()) item->Reload(type, i);
    if (MapInfo_Panel_img)
        MapInfo_Panel_img->color = colorOf(MapInfo_Panel_Colors, type, MapInfo_Panel_img->color);
    Map_List_Reload();
    Adventure_Map_Rig::Get().ShowMap(static_cast<int>(type));
}

void Adventure_Panel::Map_List_Reload() {
    for (const auto& item : Adventure_Map_list)
        if (item) item->Reload();
}

void Adventure_Panel::Exp_Reload() {
    const AdventureSystem* system = adventure();
    if (!system) return;
    const int lv = AdventureSystem::Lv();
    Lv_txt->setText(levelText(lv));
    // The top level has no next step to count towards, so the bar stays full and the need is not
    // asked for.
    if (AdventureSystem::IsMaxLv()) {
        Exp_txt->setText("Max");
        Exp_Fill->setFraction(1);
        return;
    }
    const int need = system->Exp_Need(lv);
    Exp_txt->setText(formatText("{0}/{1}", AdventureSystem::Exp(), need));
    // 30 of 120 fills a quarter. A need of 0 counts as full, which avoids dividing by zero.
    Exp_Fill->setFraction(need > 0 ? static_cast<float>(AdventureSystem::Exp()) / static_cast<float>(need)
                                   : 1);
}

void Adventure_Panel::Alert_Reload() {
    bool cores = false;
    // One core type alone must reach the draw price; amounts of different types are not added up.
    for (int core = 0; core < AdventureSystem::CoreTypeCount; ++core)
        cores = cores || AdventureSystem::CoreCount_return(core) >= RelicSystem::DrawPrice();
    setActive(Core_Alert_obj.get(), cores);
    setActive(Map_Alert_obj.get(), adventure() && adventure()->HasAnyFinish_Any_return());
}

// The level and exp from before the reward are passed along because the popup replays the gain
// from there, while the panel already shows the result.
void Adventure_Panel::Reward_Popup_Open(Map_Type type, int core, int exp, int beforeLv, int beforeExp) {
    showOrReloadWith<PopupAdventureReward>(
        [=](PopupAdventureReward& popup) { popup.Reload(type, core, exp, beforeLv, beforeExp); });
}

void Adventure_Map_item::Reload() {
    const AdventureSystem* system = adventure();
    if (!system) return;
    setActive(Finished_obj.get(), system->HasAnyFinish_return(_type));
    // The two marks are independent: a type that is closed today can still have a finished
    // expedition to collect.
    setActive(Locked_obj.get(), !AdventureSystem::is_OpenDay_return(_type));
}

void Adventure_Map_item::Map_List_Open() {
    if (adventure_panel) adventure_panel->Map_Info_List_Reload(_type);
}

void Adventure_Map_info_item::Reload(Map_Type type, int num) {
    const AdventureSystem* system = adventure();
    if (!system) return;
    _type = type;
    _num = num;
    Stage_txt->setText(localize("Adventure_Stage", num + 1));
    Time_txt->setText(formatText("{0}h", system->Adventure_Duration_return(num)));
    showOnly(Map_img_objs, static_cast<int>(type));
    if (Core_img) Core_img->sprite = AdventureSystem::Core_sprite_return(static_cast<int>(type));

    // The status lights at most one of the five marks. The open day only splits EnterAble in two,
    // enterable or locked for today, so an expedition that is running or finished keeps its mark
    // on a closed day.
    const Adventure_Map_Status status = system->Map_Status_return(type, num);
    const bool open = AdventureSystem::is_OpenDay_return(type);
    setActive(Block_obj.get(), status == Adventure_Map_Status::Lock);
    setActive(EnterAble_obj.get(), status == Adventure_Map_Status::EnterAble && open);
    setActive(Daylock_obj.get(), status == Adventure_Map_Status::EnterAble && !open);
    setActive(Entered_obj.get(), status == Adventure_Map_Status::Entered);
    setActive(Finish_obj.get(), status == Adventure_Map_Status::Finish);
    const bool away = status == Adventure_Map_Status::Entered || status == Adventure_Map_Status::Finish;
    // An empty list hides all pet pictures, which clears those left from the map shown before.
    Reload_PetImgs(away ? system->Dispatched_Grades_return(type, num) : std::vector<int>{});

    // The item may now stand for another map, so the old countdown ends first and a new one starts
    // only for a running expedition.
    StopTimer();
    if (status == Adventure_Map_Status::Entered) restart(timer_, countdown());
    // The table holds levels from 0, so an entry of 4 is shown as level 5. A map beyond the table
    // names the top level.
    const int needed = num < std::ssize(AdventureSystem::Adventure_Unlock_Balance())
                           ? AdventureSystem::Adventure_Unlock_Balance()[num] + 1
                           : AdventureSystem::MaxLv() + 1;
    if (LvLock_txt) LvLock_txt->setText(localize("Adventure_LevelLimit", needed));
}

void Adventure_Map_info_item::Reload_PetImgs(const std::vector<int>& grades) {
    for (int i = 0; i < std::ssize(Pet_imgs); ++i) {
        Image* image = Pet_imgs[i].get();
        if (!image) continue;
        const bool shown = i < std::ssize(grades);
        image->node().setActive(shown);
        if (shown) image->sprite = PetSystem::GetPetSprite(grades[i]);
    }
}

void Adventure_Map_info_item::StopTimer() {
    timer_.stop();
}

void Adventure_Map_info_item::onDisable() {
    StopTimer();
}

// Asks for the time left anew each second instead of counting down itself, so late wake-ups do not
// add up to an error.
Step Adventure_Map_info_item::countdown() {
    for (;;) {
        const AdventureSystem* system = adventure();
        if (!system) co_return;
        const TimeSpan remaining = system->Adventure_Remain_Duration_return(_type, _num);
        if (remaining.ticks <= 0) {
            Reload(_type, _num);
            // The map list and the alert show finished expeditions too, so they have to follow
            // when this one ends.
            if (adventure_panel) {
                adventure_panel->Map_List_Reload();
                adventure_panel->Alert_Reload();
            }
            co_return;
        }
        Remaining_Duration_txt->setText(FormatDuration(remaining));
        co_await seconds(1);
    }
}

std::string Adventure_Map_info_item::FormatDuration(TimeSpan span) {
    // Hours come from the whole span, so 26 hours read "26h 0m 0s" and do not wrap into a day.
    const std::int64_t hours = span.ticks / TimeSpan::ticksPerHour;
    const int minutes = span.minutes(), secs = span.seconds();
    if (hours > 0) return formatText("{0}h {1}m {2}s", hours, minutes, secs);
    if (minutes > 0) return formatText("{0}m {1}s", minutes, secs);
    return formatText("{0}s", secs);
}

void Adventure_Map_info_item::Enter_Popup_Open() {
    if (adventure_panel && adventure_panel->enter_popup) adventure_panel->enter_popup->Open(_type, _num);
}

void Adventure_Map_info_item::Adventure_Cancel_onClick() {
    PopupAdventureExit::Show(_type, _num);
}

void Adventure_Map_info_item::Reward_Get() {
    AdventureSystem* system = adventure();
    if (!system) return;
    const Map_Type type = _type;
    const auto result = system->Adventure_Reward_Get(type, _num);
    // Without a result nothing is refreshed and neither sound nor popup appears.
    if (!result) return;
    playSfx(SfxType::Purchase);
    // Everything that depends on the reward is reloaded first: the list, the pets at home, the exp
    // bar and the alert. The popup comes last and gets the earlier level and exp from the result,
    // since the system's own values can no longer tell them.
    if (Adventure_Panel* panel = Adventure_Panel::Instance) {
        panel->Map_Info_List_Reload(type);
        panel->RenderTexture_Map_Reload();
        panel->Map_List_Reload();
        panel->Exp_Reload();
        panel->Alert_Reload();
        panel->Reward_Popup_Open(type, result->Core, result->Exp, result->BeforeLv, result->BeforeExp);
    }
}

void Adventure_Pet_Slot::Reload(Adventure_PetSlot_Status status, int petNum) {
    _status = status;
    setActive(Selected_obj.get(), status == Adventure_PetSlot_Status::Selected);
    setActive(Empty_obj.get(), status == Adventure_PetSlot_Status::Empty);
    setActive(Locked_obj.get(), status == Adventure_PetSlot_Status::Locked);
    // Only a selected slot passes a real pet number; the -1 given for empty and locked slots stops
    // here.
    if (status == Adventure_PetSlot_Status::Selected && pet_item) pet_item->Reload(petNum);
}

// An empty slot opens the pet list, a filled one gives its pet back, and a locked one ignores the
// click.
void Adventure_Pet_Slot::OnClick() {
    if (!popup) return;
    if (_status == Adventure_PetSlot_Status::Empty)
        popup->OpenPetSelect();
    else if (_status == Adventure_PetSlot_Status::Selected)
        popup->UnSelectAt(SlotNum);
}

void Adventure_Enter_popup::Open(Map_Type type, int index) {
    const AdventureSystem* system = adventure();
    if (!system) return;
    _type = type;
    _index = index;
    node().setActive(true);
    if (petSelect_popup) petSelect_popup->Close();
    showOnly(Map_img_objs, static_cast<int>(type));
    Stage_txt->setText(localize("Adventure_Stage", index + 1));
    Time_txt->setText(formatText("{0}h", system->Adventure_Duration_return(index)));
    setCoreLook(RewardCore_img.get(), RewardCore_Panel_img.get(), CorePanel_Colors, type);
    // The slots and the pet list reach this popup through these pointers and ignore clicks without
    // them, so they are set at every opening.
    for (const auto& slot : Pet_Slot_list)
        if (slot) slot->popup = this;
    if (petSelect_popup) petSelect_popup->enter_popup = this;
    // Replaces the choice left from an earlier opening. It must come before Reload(), which draws
    // from the selection and the open slot count set here.
    AutoSelectBest();
    Reload();
}

void Adventure_Enter_popup::AutoSelectBest() {
    _selected.clear();
    // An expedition takes at most three pets: a longer slot list must not let a fourth ticket be spent.
    _openCount = adventure()
                     ? std::min(adventure()->Adventure_PetSlot_OpenCount_return(), AdventureSystem::MostPets)
                     : 0;
    std::vector<Dispatch_Pet> candidates;
    for (int i = 0; i < PetSystem::Selected_items().count(); ++i)
        if (pets().CanDispatchSelected(i)) candidates.push_back(Dispatch_Pet::Selected(i));
    for (int i = 0; i < PetSystem::Owned_Pet_list().count(); ++i)
        if (pets().CanDispatchOwned(i)) candidates.push_back(Dispatch_Pet::Owned(i));
    // Highest grade first, and the stable sort keeps equipped pets ahead of owned ones of the same
    // grade. With equipped grades 3 and 5, owned grades 5 and 4 and three open slots, the choice
    // is equipped 5, owned 5, owned 4.
    std::ranges::stable_sort(candidates, std::greater{}, GradeOf);
    // Bounded by the pets there are, and by 0 from below, so the range taken from the candidates
    // is valid even if there are none.
    const int taken = std::min<int>(std::max(_openCount, 0), std::ssize(candidates));
    _selected.assign(candidates.begin(), candidates.begin() + taken);
}

// A pet is known by its list and its index there, and the grade is read from that list at each
// call. An index outside the list gives -1, which the pet list's slots treat as no pet.
int Adventure_Enter_popup::GradeOf(const Dispatch_Pet& pet) {
    const auto& list =
        pet.Source == Pet_Source::Selected ? PetSystem::Selected_items() : PetSystem::Owned_Pet_list();
    return list.valueOr(pet.Index, -1);
}

void Adventure_Enter_popup::Reload() {
    const AdventureSystem* system = adventure();
    if (!system) return;
    const int count = static_cast<int>(_selected.size());
    for (int i = 0; i < std::ssize(Pet_Slot_list); ++i) {
        Adventure_Pet_Slot* slot = Pet_Slot_list[i].get();
        if (!slot) continue;
        // Locked is tested before the selection. With two open slots and one pet chosen, slot 0 is
        // selected, slot 1 empty and slot 2 locked.
        if (i >= _openCount)
            slot->Reload(Adventure_PetSlot_Status::Locked, -1);
        else if (i < count)
            slot->Reload(Adventure_PetSlot_Status::Selected, GradeOf(_selected[i]));
        else
            slot->Reload(Adventure_PetSlot_Status::Empty, -1);
    }
    std::vector<int> grades;
    for (const Dispatch_Pet& pet : _selected) grades.push_back(GradeOf(pet));
    Core_txt->setText(std::to_string(system->Adventure_Reward_Core_return(grades, _index)));
    // Exp is the map's amount times the number of pets, so 10 for each of three pets gives 30. The
    // core reward above is worked out from the grades instead.
    Exp_txt->setText(std::to_string(system->Adventure_Reward_Exp_return(_index) * count));
    EnterTicket_txt->setText(formatText("- {0}", count));
    // Each pet costs one ticket. An empty choice costs nothing and can pass this test, so the
    // button's colour also asks for at least one pet. These are colours only; the start button
    // makes its own check.
    const bool enoughTickets = AdventureSystem::Ticket_Now() >= count;
    EnterTicket_txt->color = enoughTickets ? Color_EnterAble_txt : Color_EnterDisable_txt;
    if (Enter_Btn_img)
        Enter_Btn_img->color = enoughTickets && count > 0 ? Color_EnterAble : Color_EnterDisable;
}

bool Adventure_Enter_popup::IsAlreadySelected(const Dispatch_Pet& pet) const {
    return std::ranges::find(_selected, pet) != _selected.end();
}

void Adventure_Enter_popup::AddPet(const Dispatch_Pet& pet) {
    const bool free = pet.Source == Pet_Source::Selected ? pets().CanDispatchSelected(pet.Index)
                                                         : pets().CanDispatchOwned(pet.Index);
    // The pet list judged this pet when it was drawn, so a free slot, a double choice and the
    // pet's availability are all tested again at the moment of adding.
    if (!HasEmptyOpenSlot() || IsAlreadySelected(pet) || !free) return;
    _selected.push_back(pet);
    Reload();
    playSfx(SfxType::Select);
}

void Adventure_Enter_popup::UnSelectAt(int slot) {
    if (slot < 0 || slot >= std::ssize(_selected)) return;
    // Later pets move down one slot: removing slot 0 of three leaves slots 0 and 1 filled and slot
    // 2 empty.
    _selected.erase(_selected.begin() + slot);
    Reload();
    playSfx(SfxType::UnSelect);
}

void Adventure_Enter_popup::OpenPetSelect() {
    if (petSelect_popup) petSelect_popup->Open();
}

void Adventure_Enter_popup::OnClick_AdventureStart() {
    AdventureSystem* system = adventure();
    if (!system) return;
    // With no pet chosen the test stops before Ticket_Use(), so no tickets are asked for.
    if (_selected.empty() || !AdventureSystem::Ticket_Use(static_cast<int>(_selected.size()))) {
        playSfx(SfxType::Dont);
        return;
    }
    Adventure_Panel* panel = Adventure_Panel::Instance;
    if (system->Adventure_Start(_type, _index, _selected)) {
        playSfx(SfxType::Enter);
        if (panel) panel->RenderTexture_Map_Reload();
    }
    if (panel) panel->Map_Info_List_Reload(_type);
    node().setActive(false);
}

void Adventure_PetSelect_popup::Open() {
    node().setActive(true);
    Reload();
}

void Adventure_PetSelect_popup::Reload() {
    const int equipped = PetSystem::Selected_items().count();
    for (int i = 0; i < std::ssize(Pet_Slot_list); ++i) {
        Adventure_PetSelect_Slot* slot = Pet_Slot_list[i].get();
        if (!slot) continue;
        slot->popup = this;
        // The slots run through both lists in a row. With three equipped pets, slot 2 is equipped
        // pet 2 and slot 3 is owned pet 0. Slots past the end get an index without a pet and come
        // out blank.
        slot->Reload(i < equipped ? Dispatch_Pet::Selected(i) : Dispatch_Pet::Owned(i - equipped));
    }
}

void Adventure_PetSelect_popup::Pet_Select(const Dispatch_Pet& pet) {
    if (enter_popup) enter_popup->AddPet(pet);
    // Closes whether or not the pet was accepted, and the enter popup shows the outcome.
    Close();
}

void Adventure_PetSelect_Slot::Reload(const Dispatch_Pet& pet) {
    _pet = pet;
    const int grade = Adventure_Enter_popup::GradeOf(pet);
    _hasPet = grade >= 0;
    if (pet_item_demo) pet_item_demo->node().setActive(_hasPet);
    if (!_hasPet) {
        // Slots are reused, so the flag from the pet shown before must not keep a blank slot
        // clickable.
        _selectable = false;
        setActive(SelectAble_obj.get(), false);
        setActive(Disable_obj.get(), false);
        return;
    }
    if (pet_item_demo) pet_item_demo->Reload(grade);
    const bool free = pet.Source == Pet_Source::Selected ? pets().CanDispatchSelected(pet.Index)
                                                         : pets().CanDispatchOwned(pet.Index);
    // A pet already chosen for this expedition stays visible but disabled, like one that cannot be
    // sent out.
    _selectable = free && !(popup && popup->enter_popup && popup->enter_popup->IsAlreadySelected(pet));
    setActive(SelectAble_obj.get(), _selectable);
    setActive(Disable_obj.get(), !_selectable);
}

void Adventure_PetSelect_Slot::OnClick() {
    if (_hasPet && _selectable && popup) popup->Pet_Select(_pet);
}

void PopupAdventureExit::Show(Map_Type type, int index) {
    showOrReloadWith<PopupAdventureExit>([=](PopupAdventureExit& popup) { popup.Reload(type, index); });
}

void PopupAdventureExit::Reload(Map_Type type, int index) {
    const AdventureSystem* system = adventure();
    if (!system) return;
    _type = type;
    _index = index;
    // The pets were fixed at the start, so the reward is worked out from the grades of those sent
    // and not from a choice on screen.
    const std::vector<int> grades = system->Dispatched_Grades_return(type, index);
    Reward_Core_txt->setText(std::to_string(system->Adventure_Reward_Core_return(grades, index)));
    Reward_Exp_txt->setText(std::to_string(system->Adventure_Reward_Exp_return(index) * std::ssize(grades)));
    setCoreLook(Reward_Core_img.get(), RewardCore_Panel_img.get(), CorePanel_Colors, type);
    node().setActive(true);
}

void PopupAdventureExit::Cancel() {
    AdventureSystem* system = adventure();
    // Only a cancelled expedition changes the panel. The rig is then redrawn because its pets at
    // home are gathered anew; the popup closes in either case.
    if (system && system->Adventure_Cancel(_type, _index))
        if (Adventure_Panel* panel = Adventure_Panel::Instance) {
            panel->Map_Info_List_Reload(_type);
            panel->RenderTexture_Map_Reload();
        }
    Hide();
}

// The result divides exp to fill the bar, so it is at least 1, also for a level outside the table
// or without a system.
int PopupAdventureReward::Need(int lv) {
    const AdventureSystem* system = adventure();
    if (!system || lv < 0 || lv >= std::ssize(system->Exp_balance)) return 1;
    return std::max(system->Exp_balance[lv], 1);
}

void PopupAdventureReward::UpdateSliderText(int lv, int exp) {
    if (Slider_Lv_txt) Slider_Lv_txt->setText(levelText(lv));
    if (Slider_Exp_txt) Slider_Exp_txt->setText(formatText("{0}/{1}", exp, Need(lv)));
}

void PopupAdventureReward::Reload(Map_Type type, int CoreCount, int ExpCount, int beforeLv, int beforeExp) {
    // All parts start hidden, and sequence() brings them in one after another with the exit last.
    for (Node* element :
         {ExpSlider_obj.get(), Endtxt_obj.get(), Exp_obj.get(), Core_obj.get(), Exit_obj.get()})
        setActive(element, false);
    Reward_Exp_txt->setText(std::to_string(ExpCount));
    Reward_Core_txt->setText(std::to_string(CoreCount));
    setCoreLook(Reward_Core_img.get(), RewardCore_Panel_img.get(), CorePanel_Colors, type);
    // The bar starts from the state before the reward, which is where the replay begins.
    ExpSlider_Fill->setFraction(static_cast<float>(beforeExp) / static_cast<float>(Need(beforeLv)));
    UpdateSliderText(beforeLv, beforeExp);
    node().setActive(true);
    // Restarting replaces a replay still running from an earlier reward, so that two do not move
    // the same bar.
    restart(sequence_, sequence(beforeLv, beforeExp, ExpCount));
}

Step PopupAdventureReward::bounceIn() {
    Node& body = Body_obj ? *Body_obj : node();
    // The lambda refers to locals of bounceIn(), which is sound only because each leg is awaited
    // before bounceIn() ends. Unscaled time keeps the movement independent of the game's time
    // scale.
    const auto leg = [&](float from, float to, double duration) -> Step {
        const double start = Time::unscaledTime();
        for (;;) {
            const float t =
                std::clamp(static_cast<float>((Time::unscaledTime() - start) / duration), 0.f, 1.f);
            // Eases in and out: a quarter of the time covers about 0.16 of the way, half the time
            // covers half.
            const float eased = t * t * (3 - 2 * t);
            body.setScale({1, from + (to - from) * eased});
            if (t >= 1) co_return;
            co_await nextFrame();
        }
    };
    body.setScale({1, 0});
    // The height shoots past to 110 percent in 0.15 seconds and settles back in 0.1.
    co_await leg(0, 1.1f, 0.15);
    co_await leg(1.1f, 1, 0.1);
    body.setScale({1, 1});
}

Step PopupAdventureReward::fill(float from, float to, int fromExp, int toExp, int lv) {
    // Time goes with distance, so half a bar takes half of SliderFillDuration. The lower bound of
    // 0.01 keeps the divisor above zero when the bar does not move.
    const double duration = SliderFillDuration * std::max(std::abs(to - from), 0.01f);
    const double start = Time::unscaledTime();
    for (;;) {
        const float t = std::clamp(static_cast<float>((Time::unscaledTime() - start) / duration), 0.f, 1.f);
        ExpSlider_Fill->setFraction(from + (to - from) * t);
        // The number moves with the same t as the bar: from 20 to 60 it reads 40 halfway.
        UpdateSliderText(lv, roundToInt(fromExp + (toExp - fromExp) * static_cast<double>(t)));
        if (t >= 1) break;
        co_await nextFrame();
    }
    // Ends on the exact values, free of rounding from the interpolation.
    ExpSlider_Fill->setFraction(to);
    UpdateSliderText(lv, toExp);
}

Step PopupAdventureReward::sequence(int lv, int exp, int remaining) {
    co_await bounceIn();
    for (Node* element : {ExpSlider_obj.get(), Endtxt_obj.get(), Exp_obj.get(), Core_obj.get()}) {
        setActive(element, true);
        co_await seconds(ElementGap);
    }
    const int maxLv = AdventureSystem::MaxLv();
    ExpSlider_Fill->setFraction(static_cast<float>(exp) / Need(lv));
    UpdateSliderText(lv, exp);
    // Replays the gain one level at a time. From level 2 with 80 exp, needs of 100 and then 150
    // and a reward of 70, the first pass adds 20 and completes the level, and the second fills the
    // remaining 50 of 150 at level 3.
    while (remaining > 0 && lv < maxLv) {
        const int need = Need(lv);
        const int step = std::min(remaining, need - exp);
        const float from = static_cast<float>(exp) / need, to = static_cast<float>(exp + step) / need;
        co_await fill(from, to, exp, exp + step, lv);
        exp += step;
        remaining -= step;
        if (exp >= need) {
            lv += 1;
            exp = 0;
            playSfx(SfxType::Win);
            // Exp left over at the top level is not played; the bar stays full and the loop ends.
            if (lv >= maxLv) {
                ExpSlider_Fill->setFraction(1);
                UpdateSliderText(lv, 0);
                break;
            }
            ExpSlider_Fill->setFraction(0);
            UpdateSliderText(lv, 0);
        }
    }
    // Skipped at the top level, where this would replace the full bar with an empty one.
    if (lv < maxLv) {
        ExpSlider_Fill->setFraction(static_cast<float>(exp) / Need(lv));
        UpdateSliderText(lv, exp);
    }
    co_await seconds(ExitDelay);
    setActive(Exit_obj.get(), true);
}

void PopupAdventureReward::OnClick_Exit() {
    // The replay can still be under way when the player leaves, so it is ended before the popup
    // hides.
    sequence_.stop();
    Hide();
}

void Adventure_Ticket_UI::onEnable() {
    // Restarting keeps a single loop however often the view is enabled, as the loop ends only with
    // a missing coroutine owner or a stop.
    restart(loop_, refreshLoop());
}

Step Adventure_Ticket_UI::refreshLoop() {
    for (;;) {
        // Refreshed before drawing, so that a ticket charged in this second is already in the
        // count.
        if (adventure()) AdventureSystem::Ticket_Refresh();
        Reload();
        co_await seconds(1);
    }
}

void Adventure_Ticket_UI::Reload() {
    if (!adventure()) return;
    const std::string count =
        formatText("{0}/{1}", AdventureSystem::Ticket_Now(), AdventureSystem::Ticket_Max());
    // With full tickets the text is empty, which clears the last countdown from the labels.
    const std::string cooltime = AdventureSystem::Ticket_Now() < AdventureSystem::Ticket_Max()
                                     ? Format_Cooltime(AdventureSystem::Ticket_Remain_Duration_return())
                                     : std::string();
    for (const auto& text : Count_txt)
        if (text) text->setText(count);
    for (const auto& text : Cooltime_txt)
        if (text) text->setText(cooltime);
}

std::string Adventure_Ticket_UI::Format_Cooltime(TimeSpan span) {
    // A negative span reads "0s". Seconds are left out once there are hours: 3 hours, 5 minutes
    // and 40 seconds read "3h 5m".
    if (span.ticks < 0) span = {};
    const std::int64_t hours = span.ticks / TimeSpan::ticksPerHour;
    if (hours > 0) return formatText("{0}h {1}m", hours, span.minutes());
    if (span.minutes() > 0) return formatText("{0}m {1}s", span.minutes(), span.seconds());
    return formatText("{0}s", span.seconds());
}

void Currency_Core::onCreate() {
    // Subscribed once at creation and not at each enabling, unlike the panel's alert.
    keep(AdventureSystem::OnCoreChanged().subscribe([this] { Reload(); }));
}

void Currency_Core::Reload() {
    // The position in the list is the core type, so the order of the labels decides which count
    // each one shows.
    for (int i = 0; i < std::ssize(Core_txt_list); ++i)
        if (Core_txt_list[i]) Core_txt_list[i]->setText(std::to_string(AdventureSystem::CoreCount_return(i)));
}

} // namespace qv
