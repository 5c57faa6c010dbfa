#pragma once

#include "game/save/data_model.h"
#include "game/save/save_loader.h"

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace qv {

class SaveWriter;
class SecretStore;
struct InternalRootDataModel;

// The save registry. Systems read and change their module in place, on the main thread:
//
//     UserDataSystem::Get<ProgressionDataModel>().StageNow += 1;
//
// A run has one registry. Get answers from the one that was loaded last.
class UserDataSystem {
public:
    static constexpr const char* saveFileName = "Master.dat";

    UserDataSystem();
    // Waits for a background save.
    virtual ~UserDataSystem();

    // Reads the best copy of the save, or starts a new player; the report says whether the player's save was
    // lost. Files that cannot be used are set aside. When one cannot even be set aside it throws Error:
    // nothing is registered, and Save does nothing.
    void Load(std::shared_ptr<Files> files, SecretStore* secrets = nullptr);
    const SaveLoadReport& loadReport() const { return loadReport_; }
    // The files of a lost save stay in place until the player has been asked; this sets them aside, before
    // the first save. Throws Error when one cannot be.
    void SetAsideLostSave();
    // Why the last Load threw, or empty.
    const std::string& loadFailure() const { return loadFailure_; }
    // Throws Error unless the bytes are a save that would load. Changes nothing.
    static void verify(std::string_view bytes);
    static bool isLoaded() { return current_ != nullptr; }

    // Throws Error "<key> not registered" until a Load has succeeded.
    template <class T>
    static T& Get() {
        static_assert(!std::is_same_v<T, InternalRootDataModel>, "Tried to get InternalRootDataModel");
        T* model = find<T>();
        if (!model) failNotRegistered(T::key);
        return *model;
    }

    template <class T>
    static T& Get(std::string_view idOverride) {
        T* model = current_ ? dynamic_cast<T*>(current_->modelAt(idOverride)) : nullptr;
        if (!model) failNotRegistered(idOverride);
        return *model;
    }

    // Null where Get would throw.
    template <class T>
    static T* find() {
        if (current_)
            for (const Module& module : current_->dataModels_)
                if (module.identity == &T::key) return static_cast<T*>(module.model.get());
        return nullptr;
    }

    // Throws Error when the file cannot be written; the next save tries again.
    void Save();
    // Takes the bytes now and writes them on a worker, unless a later save gets there first.
    void saveInBackground();
    void waitForBackgroundSaves();
    // The last write of the save that ended, here or in the background, failed.
    bool lastWriteFailed() const;
    // Every save taken is numbered: the last one taken, and whether a later one than `snapshot` is on disk.
    std::uint64_t lastSnapshot() const;
    bool writtenAfter(std::uint64_t snapshot) const;

    // Empty before Load.
    std::optional<std::string> SerializeToByteArray();
    void WriteToFile(std::string bytes);
    void WriteBytesTo(std::string bytes, const std::string& filePath);

    // Paths are relative to the data folder.
    static std::string GetSaveFilePath(std::string_view dataFileName = saveFileName);
    static std::string GetBackUpSaveFilePath(std::string_view backupformat = "backup");

    template <class T>
    static std::string_view GetKey(std::optional<std::string_view> idOverride = {}) {
        return idOverride.value_or(T::key);
    }

    // Runs the modules' update hooks and saves every ten seconds. The game has its own autosave instead.
    void Update(float unscaledDeltaTime);

    // A static one of these declares a module for RegisterAllModules.
    template <class T>
    struct AutoRegisterDataModuleAttribute {
        explicit AutoRegisterDataModuleAttribute(int order,
                                                 std::optional<std::string_view> overrideKey = {}) {
            declare({order, overrideKey, [](UserDataSystem& system, std::optional<std::string_view> key) {
                         system.Register<T>(key);
                     }});
        }
    };

protected:
    // Runs once for every copy of the save that Load tries.
    virtual void OnRegisterDataModules();
    void RegisterAllModules();

    // Only from OnRegisterDataModules.
    template <class T>
    T& Register(std::optional<std::string_view> idOverride = {}) {
        static_assert(!std::is_same_v<T, InternalRootDataModel>, "Shouldn't Register InternalRootDataModel");
        const std::string_view key = GetKey<T>(idOverride);
        return static_cast<T&>(
            add({std::string(key), key == T::key ? &T::key : nullptr, std::make_unique<T>()}));
    }

private:
    struct Module {
        std::string key;
        // The address of the class's own key, so that Get compares no text.
        const void* identity;
        std::unique_ptr<IRootDataModel> model;
    };

    struct Declaration {
        int order;
        std::optional<std::string_view> overrideKey;
        void (*registerIn)(UserDataSystem&, std::optional<std::string_view>);
    };

    [[noreturn]] static void failNotRegistered(std::string_view key);
    static std::vector<Declaration>& declarations();
    static void declare(const Declaration& declaration);

    IRootDataModel* modelAt(std::string_view key) const;
    IRootDataModel& add(Module module);
    void Reset(InternalRootDataModel envelope);
    void unload();

    static inline UserDataSystem* current_ = nullptr;

    std::unique_ptr<InternalRootDataModel> rootData_;
    std::vector<Module> dataModels_;
    std::unique_ptr<SaveWriter> writer_;
    std::shared_ptr<Files> files_;
    SaveLoadReport loadReport_;
    std::string loadFailure_;
    float deltaTimeTimer_ = 0;
    float autoSaveTimer_ = 0;
};

} // namespace qv
