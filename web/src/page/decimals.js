// The decimals the list offers; the empty entry leaves them unset.
export const decimalsChoices = Object.freeze(['', ...Array.from({ length: 16 }, (_, n) => String(n))]);
export const noDecimalsLabel = '—';
