#pragma once

#include "game/save/adventure_data_model.h"
#include "game/save/collection_data_model.h"
#include "game/save/currency_data_model.h"
#include "game/save/mission_data_model.h"
#include "game/save/progression_data_model.h"
#include "game/save/shop_data_model.h"
#include "game/save/system_data_model.h"
