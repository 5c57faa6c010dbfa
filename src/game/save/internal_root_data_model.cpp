/*
 * Looks up modules in the save's envelope and guards them with a checksum, which is set just
 * before writing and compared just after reading.
 */
#include "game/save/internal_root_data_model.h"

#include "base/log.h"

#include <boost/crc.hpp>

#include <utility>

namespace qv {

ModuleDataModel* InternalRootDataModel::find(std::string_view key) {
    for (ModuleDataModel& entry : Modules)
        if (entry.Key == key) return &entry;
    return nullptr;
}

std::uint64_t InternalRootDataModel::checksumOf(const std::vector<ModuleDataModel>& modules) {
    boost::crc_32_type crc;
    // Each length is part of it, so that bytes cannot pass from one field to the next.
    const auto add = [&crc](std::string_view bytes) {
        const std::uint32_t size = static_cast<std::uint32_t>(bytes.size());
        // Shifts fix the byte order, so the checksum does not depend on the machine.
        const unsigned char length[] = {
            static_cast<unsigned char>(size), static_cast<unsigned char>(size >> 8),
            static_cast<unsigned char>(size >> 16), static_cast<unsigned char>(size >> 24)};
        crc.process_bytes(length, sizeof length);
        crc.process_bytes(bytes.data(), bytes.size());
    };
    for (const ModuleDataModel& entry : modules) {
        add(entry.Key.value_or(""));
        add(entry.Bytes);
    }
    // Bit 32 is always set, so even a CRC of 0 differs from the 0 that means no checksum.
    return std::uint64_t{1} << 32 | crc.checksum();
}

void InternalRootDataModel::OnBeforeSerialize() {
    Checksum = checksumOf(Modules);
}

void InternalRootDataModel::OnAfterDeserialize() {
    // Compared before repeated keys are merged, because the checksum covers the entries as
    // written.
    if (Checksum != 0 && Checksum != checksumOf(Modules)) fail("The save's checksum does not match");
    // The list is taken out first, so find() searches only the entries already kept.
    for (ModuleDataModel& entry : std::exchange(Modules, {})) {
        if (!entry.Key) fail("A module has no key");
        if (ModuleDataModel* earlier = find(*entry.Key))
            *earlier = std::move(entry);
        else
            Modules.push_back(std::move(entry));
    }
}

} // namespace qv
