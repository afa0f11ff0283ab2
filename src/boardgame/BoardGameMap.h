/*
 * Owns the nodes of one board and hands out plain pointers to them. Each node sits in its own
 * allocation, so the pointers kept in neighbour lists, paths and player locations survive growth
 * of the vector and a move of the map. They end with the map, which therefore has to outlive its
 * users.
 */
#pragma once
// The board: its nodes in map order. The map owns them; everything else points at them.

#include <memory>
#include <string_view>
#include <vector>

#include "boardgame/BoardGameNode.h"

namespace Talvorin {

class BoardGameMap {
public:
    BoardGameMap() = default;
    // A copy would need new nodes with every neighbour pointer redirected to them, so only moving
    // is allowed.
    BoardGameMap(const BoardGameMap&) = delete;
    BoardGameMap& operator=(const BoardGameMap&) = delete;
    BoardGameMap(BoardGameMap&&) = default;
    BoardGameMap& operator=(BoardGameMap&&) = default;

    BoardGameNode& AddNode(std::string id, BoardGameNode::NodeType type, BoardGameNode::NodePlace place);
    const std::vector<std::unique_ptr<BoardGameNode>>& Nodes() const { return nodes; }
    // An index past the end gives null, not undefined behaviour.
    BoardGameNode* GetNode(std::size_t index) const { return index < nodes.size() ? nodes[index].get() : nullptr; }
    BoardGameNode* GetNodeWithID(std::string_view id) const;
    std::vector<BoardGameNode*> GetNodesWithType(BoardGameNode::NodeType type) const;

private:
    std::vector<std::unique_ptr<BoardGameNode>> nodes;
};

} // namespace Talvorin
