// Architecture: the type-keyed container, its commands and events (see Architecture.h).
#include "platform/arch/Architecture.h"

#include "platform/engine/Log.h"

void Architecture::SendCommand(ArchCommand& command) {
    command._architecture = this;
    command.OnExecute();
}

void Architecture::InitAll() {
    // Index loops: an OnInit may register more parts, which then join the same pass.
    for (size_t i = 0; i < _models.size(); ++i)
        InitNode(*_models[i]);
    for (size_t i = 0; i < _systems.size(); ++i)
        InitNode(*_systems[i]);
    _initialized = true;
}

void Architecture::Register(std::type_index type, std::unique_ptr<ArchNode> node,
                            std::vector<std::unique_ptr<ArchNode>>& list, Index& index) {
    if (!node) return;
    if (index.count(type)) {
        Log::Warning(std::string("Architecture: ") + type.name() + " is registered already");
        return;
    }
    node->_architecture = this;
    ArchNode& added = *node;
    index[type] = node.get();
    list.push_back(std::move(node));
    if (_initialized) InitNode(added);
}

ArchNode* Architecture::Find(std::type_index type, const Index& index, const char* kind) const {
    auto it = index.find(type);
    if (it != index.end()) return it->second;
    Log::Error(std::string("Architecture: no ") + kind + " registered as " + type.name());
    return nullptr;
}

void Architecture::InitNode(ArchNode& node) {
    if (node._initialized) return;
    node._initialized = true;  // before OnInit, so a re-entrant InitAll cannot run it twice
    node.OnInit();
}
