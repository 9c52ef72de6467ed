#pragma once

// The offer a customer reads (Коммерческое предложение): who offers it and to
// whom, the table of the lines as charged (the quantity in the unit of the
// price, the price and the amount, with their НДС where it is charged by
// lines), the totals and the sum to pay in words, the terms and the
// signature. The calculation sheet (sheet_content.h) stays the technical
// document with the areas, densities and drawings.

#include "estimate/list/position_list.h"
#include "estimate/offer/offer.h"
#include "estimate/paper/paper_text.h"
#include "estimate/paper/sheet_content.h"

#include <string>
#include <string_view>

namespace estimate {

inline constexpr std::string_view OfferTitle = "Коммерческое предложение";
inline constexpr std::string_view OfferPdfMenuText = "Коммерческое предложение в PDF…";
inline constexpr std::string_view OfferPrintMenuText = "Печать коммерческого предложения…";
inline constexpr std::string_view OfferQuantityTitle = "Количество";
inline constexpr std::string_view OfferAmountTitle = "Сумма, руб";
inline constexpr std::string_view OfferInWordsLabel = "Сумма прописью: ";
inline constexpr std::string_view OfferSignatureLine = "____________________";

// "Коммерческое предложение № КП-7 от 07.03.2026": the offer's own date, or
// `date` where it has none.
std::string OfferTitleLine(const Offer& offer, SheetDate date);

// "Коммерческое предложение сохранено в offer.pdf"
std::string OfferSavedText(std::string_view fileName);

// The texts of the offer for `list` printed on `date`.
PaperTexts OfferPaperOf(const PositionList& list, SheetDate date, const Offer& offer);

} // namespace estimate
