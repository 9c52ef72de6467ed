// The caption of the main dimension's box for each shape, 0-3, as the
// calculator window writes it.
export const mainDimensionCaptions = Object.freeze([
  'Диаметр, мм',
  'Сторона, мм',
  'Ширина, мм',
  'Площадь сеч., мм.кв.',
]);

// The decimals the list offers; the empty entry leaves them unset.
export const decimalsChoices = Object.freeze(['', ...Array.from({ length: 16 }, (_, n) => String(n))]);
export const noDecimalsLabel = '—';
