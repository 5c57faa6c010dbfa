#pragma once

#include "engine/scene/component.h"

namespace qv {

class Text;

// A panel of the settings popup that shows the cloud copy and asks before anything is overwritten.
class CloudConfirmation : public Component {
public:
    // Shows the panel.
    void Reload(std::string_view saveDate, std::string_view stage);
    void dismiss() { node().setActive(false); }

protected:
    Ref<Text> saveDate_txt, Stage_txt;
    FIELDS(saveDate_txt, Stage_txt, dismiss)
};

class DataSave_UI final : public CloudConfirmation {
public:
    void Data_Save();
    FIELDS_WITH(CloudConfirmation, Data_Save)
};

class DataLoad_UI final : public CloudConfirmation {
public:
    void Data_Load();
    FIELDS_WITH(CloudConfirmation, Data_Load)
};

} // namespace qv
