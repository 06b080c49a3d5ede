#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// START (column 1) and END (column 2) of each tile type t in row t + 1; row 0 and column 0 unused.
using TipoList = std::array<std::array<int16_t, 3>, 11>;

// The state that the main window, the help window and the setup window share for the whole run.
struct Module1 {
    static constexpr int16_t CellCount = 170;
    static constexpr int16_t CellAttributeCount = 20;
    static constexpr int16_t TileTypeCount = 10;
    static constexpr int16_t NoTileType = 100;
    static constexpr int16_t StripSlotCount = 12;
    static constexpr int16_t HitHalfSide = 220;
    static constexpr int16_t TileOriginDX = 360;
    static constexpr int16_t TileOriginDY = 322;

    // Attributes of CellTable that the editor sets.
    static constexpr int CellState = 2;
    static constexpr int CellTileType = 4;
    static constexpr int CellImageIndex = 5;

    std::array<int16_t, 171> CellX{};
    std::array<int16_t, 171> CellY{};
    std::array<std::array<int16_t, 21>, 171> CellTable{};

    std::array<int16_t, 11> AvailableCount{};
    std::array<int16_t, 11> UsedCount{};
    std::array<int16_t, 11> UndoAvailableCount{};
    std::array<int16_t, 11> UndoUsedCount{};

    TipoList TipoListA{};
    TipoList TipoListB{};

    std::array<int16_t, 5> SubMenuStart{};

    QString MapInfoPath;
    QString DataFolder;
    QString BmpFolder;
    QString HelpFilePath;

    int16_t DieSides = 0;
    int16_t BoardOffsetX = 0;
    int16_t BoardOffsetY = 0;
    int16_t ActiveArchive = 0;
    float TileCentreX = 0;
    float TileCentreY = 0;
    int16_t CurrentCell = 0;
    int16_t SelectedImage = 0;
    int16_t SelectedType = 0;
    int16_t StripStart = 0;
    int16_t SubMenuStepA = 0;
    int16_t SubMenuStepB = 0;
    int16_t SmallStep = 0;
    int16_t BigStep = 0;
    int16_t ScrollDelta = 0;

    // &HBBGGRR; no value until the colour dialog is first used (prints as black).
    std::optional<uint32_t> TextColour;
    QString TextFontSize;
    int16_t TextMode = 0;
    double TextBold = 0;

    // Attributes 1..20 of cells 1..170 to 0, as start-up and a new map leave them.
    void ClearCellTable()
    {
        for (int n = 1; n <= CellCount; ++n)
            for (int a = 1; a <= CellAttributeCount; ++a)
                CellTable[n][a] = 0;
    }
    void ClearUsedCounts()
    {
        for (int k = 1; k <= TileTypeCount; ++k)
            UsedCount[k] = 0;
    }

    // The TipoList that follows ActiveArchive.
    TipoList& ActiveTipoList() { return ActiveArchive == 0 ? TipoListA : TipoListB; }
    const TipoList& ActiveTipoList() const { return ActiveArchive == 0 ? TipoListA : TipoListB; }
};
