#include "game/sound/sound_manager.h"

namespace qv {

void Sound_manager::PlaySfx(SfxType, std::optional<float>, float) {}
void Sound_manager::PlayGunShot(SfxType, float) {}
void Sound_manager::BGM_Change_Main() {}
void Sound_manager::BGM_Change_Contents() {}
void Sound_manager::BGM_Change_Boss() {}
void Sound_manager::BGM_Change_Hunt() {}
void Sound_manager::ApplyBGMMute(bool) {}

} // namespace qv
