#pragma once

namespace engine::Heap {

// Lets the heap's next stretch be backed by large memory pages where the system offers them on request:
// a battle touches thousands of small objects each frame, and with small pages their translations no
// longer fit the processor's cache of them. Called once at start; does nothing where unsupported.
void PreferLargePages();

} // namespace engine::Heap
