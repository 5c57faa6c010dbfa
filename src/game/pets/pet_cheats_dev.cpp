/*
 * Passes a Degree from 0 to PetCount - 1 to DrawPet, and returns false for any other or when
 * DrawPet gives -1.
 */
#include "game/pets/pet_system.h"

namespace qv {

bool PetSystem::CheatDrawPet(int Degree) {
    return Degree >= 0 && Degree < PetCount && DrawPet(Degree) != -1;
}

} // namespace qv
