#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv {

// The file tells an absent text from an empty one.
using SavedText = std::optional<std::string>;

struct IDataModel {
    virtual ~IDataModel() = default;
    virtual void OnBeforeSerialize() {}
    virtual void OnAfterDeserialize() {}
};

// A model that is stored as a buffer of its own.
struct IRootDataModel : IDataModel {
    virtual std::string SerializeToBytes() = 0;
    // Overwrites every field. Throws Error when the bytes, a date or a big number do not verify.
    virtual IRootDataModel& DeserializeFromBytes(std::string_view bytes) = 0;
};

// Implemented in model_codec.cpp, which lists the slots of every model.
template <class Model>
struct RootDataModel : IRootDataModel {
    std::string SerializeToBytes() override;
    IRootDataModel& DeserializeFromBytes(std::string_view bytes) override;
};

struct IRootDataModelUpdateHandler {
    virtual ~IRootDataModelUpdateHandler() = default;
    virtual void Update(float delta) = 0;
};

struct IRootDataModelUpdateOneSecondHandler {
    virtual ~IRootDataModelUpdateOneSecondHandler() = default;
    virtual void UpdateOneSecond() = 0;
};

} // namespace qv
