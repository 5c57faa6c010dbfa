#pragma once

#include "services/document_store.h"

#include <memory>

namespace qv {

struct Services;

// One file a document, under "cloud/" in the data folder. A user reaches only the documents whose id is
// their own. Faults: "documents.read", "documents.write".
std::shared_ptr<DocumentStore> makeLocalDocumentStore(Services& services);

} // namespace qv
