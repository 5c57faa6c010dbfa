/*
 * Provides pretend sign-in accounts: a fixed set of names for each provider, tokens that name
 * them, a file that remembers one, and a sheet to choose from. The id is the form that ties these
 * together. It is what the file stores and what a token starts with, and withId() turns it back
 * into an account.
 */
#include "services/local/local_accounts.h"

#include "base/log.h"
#include "base/parse.h"
#include "services/crypto.h"
#include "services/data_folder.h"
#include "services/services.h"
#include "services/sheets.h"

#include <array>

namespace qv {
namespace {

constexpr std::array providerNames{"Google", "Facebook", "Apple"};
constexpr std::array accountNames{"Mochi", "Biscuit"};

const char* nameOf(AccountProvider provider) {
    return providerNames.at(static_cast<size_t>(provider));
}

} // namespace

// For example "Google:Mochi".
std::string LocalAccount::id() const {
    return fmt::format("{}:{}", nameOf(provider), name);
}

std::optional<LocalAccount> LocalAccount::withId(std::string_view id) {
    // Builds all six possible ids and compares them, so no text is taken apart and an unknown id,
    // such as one from an edited file, gives nothing.
    for (size_t provider = 0; provider < providerNames.size(); ++provider)
        for (const char* name : accountNames)
            if (LocalAccount account{static_cast<AccountProvider>(provider), name}; account.id() == id)
                return account;
    return std::nullopt;
}

// Gives the id, the nonce and random hex digits, joined by dots. The nonce must not contain a dot,
// or ofToken() would count more than three pieces and refuse the token.
std::string LocalAccount::issueToken(std::string_view hashedNonce) const {
    return fmt::format("{}.{}.{}", id(), hashedNonce, toHex(secureRandomBytes(8)));
}

std::optional<LocalAccount> LocalAccount::ofToken(std::string_view token, std::string_view hashedNonce) {
    const auto pieces = split(token, '.');
    return pieces.size() == 3 && pieces[1] == hashedNonce ? withId(pieces[0]) : std::nullopt;
}

RememberedAccount::RememberedAccount(Services& services, std::string_view slot)
    : services_(services), file_(fmt::format("accounts/{}", slot)) {}

std::optional<LocalAccount> RememberedAccount::get() const {
    std::optional<std::string> id;
    // A failed read is logged and then looks the same as no remembered account.
    guarded("[Accounts] read failed", [&] { id = services_.files->read(file_); });
    return id ? LocalAccount::withId(*id) : std::nullopt;
}

bool RememberedAccount::set(const std::optional<LocalAccount>& account) {
    // An unchanged account is not written again. Clearing always goes on to remove the file.
    if (account && account == get()) return true;
    return guarded("[Accounts] write failed", [&] {
        account ? services_.files->write(file_, account->id()) : services_.files->remove(file_);
    });
}

void pickAccount(Services& services, AccountProvider provider,
                 std::function<void(std::optional<LocalAccount>)> onPicked) {
    // The index just after the accounts, here 2, which is where the "Cancel" button is appended.
    // The back button gives the same index.
    constexpr int cancel = accountNames.size();
    // The button callback is made before show() returns the id, so both share a place that is
    // filled in afterwards.
    const auto shown = std::make_shared<Sheets::Id>();
    Sheet sheet{.title = "Choose an account",
                .lines = {fmt::format("A local stand-in for {} sign-in.", nameOf(provider)),
                          "Nothing leaves this device."},
                .buttons = {accountNames.begin(), accountNames.end()},
                .backButton = cancel};
    sheet.buttons.emplace_back("Cancel");
    sheet.onButton = [&services, shown, provider, onPicked](int button) {
        services.sheets->close(*shown);
        if (button == cancel) return onPicked(std::nullopt);
        onPicked(LocalAccount{provider, accountNames.at(static_cast<size_t>(button))});
    };
    *shown = services.sheets->show(std::move(sheet));
}

} // namespace qv
