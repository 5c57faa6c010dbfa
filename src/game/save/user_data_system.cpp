/*
 * Turns the bytes of a save into live models and back. Load lets the loader try copies, and each
 * one passes through Reset, which keeps the decoded envelope and registers the modules; add fills
 * each model from the envelope's bytes. Saving runs the other way: the models are written back
 * into the envelope, and the writer numbers the result and puts it on disk. The envelope, the
 * model list and the writer are shared by all these steps. The writer exists only after a
 * successful load, which is also when registration closes.
 */
#include "game/save/user_data_system.h"

#include "game/save/data_models.h"
#include "game/save/internal_root_data_model.h"
#include "game/save/save_writer.h"

#include <algorithm>
#include <utility>

namespace qv {
namespace {

constexpr float autoSaveSeconds = 10;

} // namespace

UserDataSystem::UserDataSystem() = default;

// Clears current_ if it points here, so Get cannot reach a destroyed registry.
UserDataSystem::~UserDataSystem() {
    unload();
}

void UserDataSystem::Load(std::shared_ptr<Files> files, SecretStore* secrets) {
    unload();
    try {
        // Each copy tried goes through Reset, so a module that cannot decode its bytes throws out
        // of the callback while the loader is still choosing.
        loadReport_ = loadBestSave(*files, GetSaveFilePath(), GetBackUpSaveFilePath(),
                                   [this](InternalRootDataModel envelope) { Reset(std::move(envelope)); });
    } catch (const std::exception& error) {
        logWarning("The save did not load: {}", error.what());
        unload();
        // Set after unload, which clears it.
        loadFailure_ = error.what();
        throw;
    }
    files_ = files;
    writer_ = std::make_unique<SaveWriter>(std::move(files));
    // Set only once everything above has succeeded, and before the find below, which looks through
    // current_.
    current_ = this;

    if (auto* system = find<SystemDataModel>()) {
        // The exchange empties the field, so the password is handed over once per load.
        const std::string password = std::exchange(system->passwordToMigrate, {}).value_or("");
        if (secrets && !password.empty()) SystemDataModel::setPlayfabPassword(*secrets, password);
    }
}

void UserDataSystem::SetAsideLostSave() {
    if (files_) setAsideRejected(*files_, loadReport_);
}

bool UserDataSystem::lastWriteFailed() const {
    return writer_ && writer_->lastWriteFailed();
}

std::uint64_t UserDataSystem::lastSnapshot() const {
    return writer_ ? writer_->snapshotsTaken() : 0;
}

// Strictly later: with 5 as the last write, writtenAfter(5) is false and writtenAfter(4) is true.
bool UserDataSystem::writtenAfter(std::uint64_t snapshot) const {
    return writer_ && writer_->lastWritten() > snapshot;
}

void UserDataSystem::verify(std::string_view bytes) {
    InternalRootDataModel envelope;
    envelope.DeserializeFromBytes(bytes);
    // Without this check an empty envelope would pass, because add gives every missing module a
    // default model.
    if (envelope.Modules.empty()) fail("the save holds no module");
    // A temporary registry does the trial load. It never becomes current_, so its destructor
    // leaves the loaded one in place.
    UserDataSystem().Reset(std::move(envelope));
}

void UserDataSystem::unload() {
    if (current_ == this) current_ = nullptr;
    writer_.reset();
    files_.reset();
    dataModels_.clear();
    rootData_.reset();
    loadReport_ = {};
    loadFailure_.clear();
}

void UserDataSystem::Reset(InternalRootDataModel envelope) {
    rootData_ = std::make_unique<InternalRootDataModel>(std::move(envelope));
    // Models from a copy tried earlier must go, or registering them again would fail as
    // duplicates.
    dataModels_.clear();
    OnRegisterDataModules();
}

void UserDataSystem::OnRegisterDataModules() {
    Register<SystemDataModel>();
    Register<CurrencyDataModel>();
    Register<ProgressionDataModel>();
    Register<CollectionDataModel>();
    Register<ShopDataModel>();
    Register<MissionDataModel>();
    Register<AdventureDataModel>();
}

// A function-local static is built on first use, so static objects in other source files can
// declare modules during start-up.
std::vector<UserDataSystem::Declaration>& UserDataSystem::declarations() {
    static std::vector<Declaration> inOrder;
    return inOrder;
}

void UserDataSystem::declare(const Declaration& declaration) {
    auto& inOrder = declarations();
    // Equal orders keep the sequence of their declaration: adding a second 1 to 1, 2 puts it after
    // the first 1.
    inOrder.insert(std::ranges::upper_bound(inOrder, declaration.order, {}, &Declaration::order),
                   declaration);
}

void UserDataSystem::RegisterAllModules() {
    for (const Declaration& declaration : declarations())
        declaration.registerIn(*this, declaration.overrideKey);
}

IRootDataModel& UserDataSystem::add(Module module) {
    // The writer is created at the end of Load, so its presence means that loading is over.
    if (!rootData_ || writer_) fail("{} can be registered only while the save loads", module.key);
    if (modelAt(module.key)) fail("Duplicate Module Key: {}", module.key);
    try {
        if (const ModuleDataModel* stored = rootData_->find(module.key))
            module.model->DeserializeFromBytes(stored->Bytes);
        else
            rootData_->Modules.push_back({module.key});
    } catch (const Error& error) {
        fail("{}: {}", module.key, error.what());
    }
    return *dataModels_.emplace_back(std::move(module)).model;
}

IRootDataModel* UserDataSystem::modelAt(std::string_view key) const {
    const auto module = std::ranges::find(dataModels_, key, &Module::key);
    return module == dataModels_.end() ? nullptr : module->model.get();
}

void UserDataSystem::failNotRegistered(std::string_view key) {
    fail("{} not registered", key);
}

// Envelope entries without a registered model keep the bytes they were loaded with. The find
// cannot return null, since add made an entry for every model that had none.
std::optional<std::string> UserDataSystem::SerializeToByteArray() {
    if (!rootData_) return std::nullopt;
    for (const Module& module : dataModels_)
        rootData_->find(module.key)->Bytes = module.model->SerializeToBytes();
    return rootData_->SerializeToBytes();
}

void UserDataSystem::Save() {
    if (auto bytes = SerializeToByteArray()) WriteToFile(std::move(*bytes));
}

void UserDataSystem::saveInBackground() {
    if (auto bytes = SerializeToByteArray())
        writer_->writeInBackground(writer_->snapshot(std::move(*bytes), GetSaveFilePath()));
}

void UserDataSystem::waitForBackgroundSaves() {
    if (writer_) writer_->wait();
}

void UserDataSystem::WriteToFile(std::string bytes) {
    WriteBytesTo(std::move(bytes), GetSaveFilePath());
}

void UserDataSystem::WriteBytesTo(std::string bytes, const std::string& filePath) {
    if (!writer_) fail("{} cannot be written before the save has loaded", filePath);
    writer_->write(writer_->snapshot(std::move(bytes), filePath));
}

std::string UserDataSystem::GetSaveFilePath(std::string_view dataFileName) {
    return std::string(dataFileName);
}

std::string UserDataSystem::GetBackUpSaveFilePath(std::string_view backupformat) {
    return fmt::format("{}.{}", GetSaveFilePath(), backupformat);
}

void UserDataSystem::Update(float unscaledDeltaTime) {
    if (!rootData_) return;
    deltaTimeTimer_ += unscaledDeltaTime;
    autoSaveTimer_ += unscaledDeltaTime;
    for (const Module& module : dataModels_)
        if (auto* handler = dynamic_cast<IRootDataModelUpdateHandler*>(module.model.get()))
            handler->Update(unscaledDeltaTime);
    // Keeps the remainder and runs at most one tick a frame: 1.25 leaves 0.25, while a frame of
    // 3.5 seconds leaves 2.5 for the following frames to work off.
    if (deltaTimeTimer_ > 1) {
        deltaTimeTimer_ -= 1;
        for (const Module& module : dataModels_)
            if (auto* handler = dynamic_cast<IRootDataModelUpdateOneSecondHandler*>(module.model.get()))
                handler->UpdateOneSecond();
    }
    if (autoSaveTimer_ > autoSaveSeconds) {
        // Reset before Save, so that a write that throws is tried again after another interval and
        // not on the next frame.
        autoSaveTimer_ = 0;
        Save();
    }
}

} // namespace qv
