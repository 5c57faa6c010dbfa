/*
 * Registers the developer panel's assets during static initialisation and puts the control that
 * toggles the panel on the main canvas when the boot completes. Find recognises that control by
 * its name, which keeps Install from adding a second.
 */
#include "game/dev/developer_control.h"

#include "engine/assets/assets.h"
#include "engine/scene/scene.h"
#include "game/boot/game_root.h"
#include "game/dev/popup_cheat.h"

#include <map>

namespace qv {

const std::map<std::string_view, std::string_view>& embeddedFiles();

REGISTER_COMPONENT(DeveloperControl)

namespace {

constexpr char ControlName[] = "DeveloperControl";

struct EmbeddedAsset {
    std::string_view address, file;
    std::vector<std::string> labels;
};

// The panel's layout and texts travel inside the development build, never among the shipped assets.
const bool embeddedAssetsProvided = [] {
    const EmbeddedAsset assets[] = {
        {PopupCheat::UIPath, "src/game/dev/popup_cheat.xml", {"ui", "ui/popup"}},
        {DeveloperControl::Address, "src/game/dev/developer_control.xml", {"ui"}},
        {"ui/pieces/developer", "src/game/dev/developer_pieces.xml", {"ui/pieces"}},
        {"text/developer", "src/game/dev/developer.csv", {"text"}},
    };
    // The at call throws for a file missing from the embedded set, and an exception during static
    // initialisation ends the program, so each file listed above must be embedded.
    for (const EmbeddedAsset& asset : assets)
        Assets::provide(std::string(asset.address), std::string(asset.file), asset.labels,
                        embeddedFiles().at(asset.file));
    return true;
}();

// Held in a static so that the subscription lasts as long as the program.
const Subscription installOnBoot =
    GameRoot::OnBootComplete.subscribe([] { DeveloperControl::Install(GameRoot::Instance()); });

} // namespace

void DeveloperControl::Install(GameRoot& root) {
    if (Find() || !root.MainCanvas) return;
    Node& control = instantiate(Address, *root.MainCanvas);
    // Find looks for this very name; without it the next Install would add another control.
    control.setName(ControlName);
    control.require<DeveloperControl>().SetShown(ShownAtBoot);
}

DeveloperControl* DeveloperControl::Find() {
    const GameRoot* root = GameRoot::GetInstance();
    if (!root || !root->MainCanvas) return nullptr;
    Node* control = root->MainCanvas->find(ControlName);
    return control ? control->get<DeveloperControl>() : nullptr;
}

void DeveloperControl::SetShown(bool shown) {
    // Only the children are switched; the control's own node stays as it is.
    for (Node* child : node().children()) child->setActive(shown);
}

void DeveloperControl::Toggle() {
    PopupCheat::Toggle();
}

} // namespace qv
