/*
 * Fills the board and looks nodes up in it. Both lookups walk the nodes in map order, so the order
 * of the AddNode calls decides which node comes first in a result.
 */
#include "boardgame/BoardGameMap.h"

#include "foundation/Logger.h"

namespace Talvorin {

// The returned reference stays good as more nodes are added, since the vector moves the owning
// pointers and not the nodes. Ids are not compared here, so with a repeated id GetNodeWithID finds
// the node added first.
BoardGameNode& BoardGameMap::AddNode(std::string id, BoardGameNode::NodeType type, BoardGameNode::NodePlace place) {
    auto node = std::make_unique<BoardGameNode>();
    node->id = std::move(id);
    node->type = type;
    node->place = place;
    nodes.push_back(std::move(node));
    return *nodes.back();
}

BoardGameNode* BoardGameMap::GetNodeWithID(std::string_view id) const {
    for (const auto& node : nodes) {
        if (node->id == id) {
            return node.get();
        }
    }
    // A miss is logged as well as returned as null, so callers must still test the result.
    Logger::LogWarning("Unabled to find node with ID:" + std::string(id));
    return nullptr;
}

std::vector<BoardGameNode*> BoardGameMap::GetNodesWithType(BoardGameNode::NodeType type) const {
    std::vector<BoardGameNode*> result;
    for (const auto& node : nodes) {
        if (node->type == type) {
            result.push_back(node.get());
        }
    }
    return result;
}

} // namespace Talvorin
