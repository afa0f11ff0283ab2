#pragma once
// The authored board: nodes in authored order (which gives each its id and index), their
// places by day and night, spawn marks, links and screen positions.

#include <cstdint>
#include <vector>

#include "boardgame/BoardGameNode.h"

namespace Talvorin {

struct BoardGameBoardAsset {
    struct Node {
        BoardGameNode::NodeType nodeType = BoardGameNode::NodeType::Normal;
        BoardGameNodePlace nodePlace = BoardGameNodePlace::None;
        BoardGameNode::SpawnType spawnType = BoardGameNode::SpawnType::None;
        BoardGameNodePlace nightPlace = BoardGameNodePlace::None;
        // Indices into the node list; links are one-way as authored.
        std::vector<std::int32_t> neighbours;
        float x = 0.0f;
        float y = 0.0f;
    };
    std::vector<Node> nodes;
};

} // namespace Talvorin
