#pragma once

namespace qv::HalvornBalanceHook {

// Makes every system read its balance values again, once the remote values are in.
void Refresh();

} // namespace qv::HalvornBalanceHook
