#pragma once

#include "engine/render/render_texture.h"
#include "game/squad/pet_dummy.h"

namespace qv {

// The adventure map with its display pets, standing off the road's view in the game scene, and the camera
// that draws it into the texture the expedition panel shows. Inactive, it draws nothing.
class Adventure_Map_Rig final : public Component {
public:
    // The game scene's rig, made inactive on first use.
    static Adventure_Map_Rig& Get();

    void ShowMap(int type);
    // The pets at home, one per display pet; those beyond the list, or without a picture, are hidden.
    void ShowPets(const std::vector<int>& pets);

    std::vector<Ref<Pet_Dummy>> Pet_Dummy_list;
    Ref<TextureCamera> Camera;
    std::vector<Ref<Node>> Map_objs;
    FIELDS(Pet_Dummy_list, Camera, Map_objs)
};

} // namespace qv
