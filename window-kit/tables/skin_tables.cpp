// The list of window tables.
#include "window-kit/tables/skin_tables.h"

#include "window-kit/skin_root.h"

namespace window_kit {

// Gathers the window tables, whose definitions are spread over many source files, into one ordered
// list, and works out which skin roots a given table belongs to. Code that walks the list can pass
// each entry to SkinRootsOf and handle the table once per root returned. A table left out of the
// list still links and can be used by name, but such a walk will not reach it. Both functions
// return views of lasting arrays, so callers neither copy nor free anything.
std::span<const WindowTable* const> SkinWindowTables() {
    // Static because the returned span points into this array; an ordinary local would be gone on
    // return. It holds only addresses, so building it does not depend on the other files' tables
    // being initialised first.
    static const WindowTable* const tables[] = {
        &kCommonButtonsTable,
        &kSampleFormTable,
        &kLgMsgBoxFormTable,
        &kMySimpleMsgFormTable,
        &kAdvFormTable,
        &kQvxTipsFormTable,
        &kCopySoundFormTable,
        &kRegisterFormTable,
        &kMainFormTable,
        &kManageUserFormTable,
        &kBackupFormTable,
        &kRestoreFormTable,
        &kSelectDateFormTable,
        &kReviewStyleFormTable,
        &kUserIntervalFormTable,
        &kUnitDateFormTable,
        &kPlanFormTable,
        &kListUnitFormTable,
        &kSelectBookFormTable,
        &kPresetDegreeFormTable,
        &kRecoverBookFormTable,
        &kNewNoteFormTable,
        &kSortFormTable,
        &kRenameFormTable,
        &kAddWdFormTable,
        &kCopyFormTable,
        &kMergeFormTable,
        &kFileToNoteFormTable,
        &kDigestFormTable,
        &kSaveToNoteFormTable,
        &kNoteToBookFormTable,
        &kRearrangeFormTable,
        &kSelectFileFormTable,
        &kSelectWordFormTable,
        &kSelectorBookFormTable,
        &kSettingFormTable,
        &kOvDegreeFormTable,
        &kSpeedFormTable,
        &kColorFormTable,
        &kPreviewFormTable,
        &kSelectorNotebookFormTable,
        &kPrintCardOpFormTable,
        &kPrintCardFormTable,
        &kAppendMeanFormTable,
        &kPrintManualOpFormTable,
        &kFreePrintFormTable,
        &kMp3modeFormTable,
        &kRecordFileFormTable,
        &kReviewFormTable,
        &kRangeFormTable,
        &kSearchFormTable,
        &kTurnPageFormTable,
        &kSpellFormTable,
        &kClozeFormTable,
        &kBoardFormTable,
        &kShootFormTable,
        &kWaveFormTable,
        &kBrowseFormTable,
        &kDegreeFormTable,
        &kReportFormTable,
        &kDisplaySettingFormTable,
        &kDeleteFormTable,
        &kModiWordFormTable,
        &kSingleDigestFormTable,
        &kTestModeFormTable,
        &kTestMainFormTable,
        &kETestFormTable,
        &kResultFormTable,
        &kGameMainFormTable,
        &kStarWarFormTable,
        &kLoseFormTable,
        &kGameSpeedFormTable,
        &kMatchFormTable,
        &kAutoTestFormTable,
        &kThinkFormTable,
        &kSelectQtNumFormTable,
        &kDelayOpFormTable,
        &kMp3ByWordFormTable,
        &kRecordTapeOpFormTable,
        &kRecordTapeFormTable,
        &kDicFormTable,
        &kToolbarFormTable,
        &kDicDigestFormTable,
        &kSelectNotebookFormTable,
        &kSaveNearFormTable,
        &kHistoryFormTable,
        &kDicOptionFormTable,
        &kDicRangeFormTable,
    };
    return tables;
}

std::span<const std::string_view> SkinRootsOf(const WindowTable& table) {
    // A null root means the table belongs to every root.
    if (!table.skin_root) return kAllSkinRoots;
    // The comparison is by text, not by pointer. A match returns a one-element view into
    // kAllSkinRoots, so "kalvointerface" yields just that entry.
    for (std::size_t i = 0; i < kAllSkinRoots.size(); ++i)
        if (kAllSkinRoots[i] == table.skin_root) return std::span(kAllSkinRoots).subspan(i, 1);
    // A root name that is not in the list gives an empty span, so a loop over the result silently
    // does nothing.
    return {};
}

}  // namespace window_kit
