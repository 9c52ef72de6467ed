// Vemlo's calculation core in the browser: the desktop calculator's own C++
// (calc, alloys and text), compiled to WebAssembly. Every text this module
// gives is the one the calculator window and `vemlo-calc --json` give for the
// same inputs; nothing here computes a number or words a text.

import createVemloCore from './vemlo_core.mjs';

const core = await createVemloCore();

// The module itself, for list.js, which binds the list on the same memory.
export const coreModule = core;

// The input texts in the order of the window's boxes Текст2..Текст7.
export const inputNames = Object.freeze(['size', 'height', 'wall', 'radius', 'length', 'count']);

function fromVector(vector) {
  const items = [];
  for (let i = 0; i < vector.size(); ++i) items.push(vector.get(i));
  vector.delete();
  return items;
}

// The 82 alloys in the order of the window's list: {listText, optionText,
// first, second, densityText, density}; optionText is the entry as the page's
// list shows it, `second` is empty for a grade listed under one designation
// only.
export const alloys = Object.freeze(fromVector(core.alloys()).map((alloy) => Object.freeze(alloy)));

// The shapes in the order of their numbers 0-3, as `vemlo-calc --shape` names them.
export const shapeNames = Object.freeze(fromVector(core.shapeNames()));

// The reasons of each shape, in the order of the core's faults, from 1 on.
const reasonTexts = [0, 1, 2, 3].map((shape) => fromVector(core.reasons(shape)));

// The position of the alloy that a text names, as `vemlo-calc --alloy` takes
// it ("1560 (АМг6)", "1560", "амг6"), or null.
export function findAlloy(text) {
  const position = core.findAlloy(String(text));
  return position < 0 ? null : position;
}

// The shape's number for 0-3 or a name, as `vemlo-calc --shape` reads it;
// undefined for a text that names no shape.
export function shapeNumber(shape) {
  const number = core.shapeFromName(String(shape));
  return number < 0 ? undefined : number;
}

// Every reason the core can give, in Russian, for a shape (0-3).
export function reasons(shape) {
  return [...reasonTexts[shape]];
}

// Whether a shape reads an input (a name of inputNames), and whether it has
// a lateral area: the window shows exactly these boxes.
export function usesInput(shape, input) {
  return core.usesInput(shape, inputNames.indexOf(input));
}

const mainDimensionCaptions = [0, 1, 2, 3].map((shape) => core.mainDimensionCaption(shape));

// The caption of the main dimension's box, as the window writes it for a shape.
export function mainDimensionCaption(shape) {
  return mainDimensionCaptions[shape];
}

const lateralAreaShapes = [0, 1, 2, 3].map((shape) => core.hasLateralArea(shape));

export function hasLateralArea(shape) {
  return lateralAreaShapes[shape];
}

// The character that the window's box for an input types for a typed one,
// the comma for a point where the comma passes; empty where the box refuses it.
export function typedCharacter(character, input) {
  const code = core.typedCode(character.codePointAt(0), inputNames.indexOf(input));
  return code === 0 ? '' : String.fromCharCode(code);
}

// A pasted or composed text as a typed number reads: "6 000.5" is "6000,5";
// anything else stays, for the calculation to say why it is no number.
export function pastedText(text) {
  return core.pastedText(String(text));
}

// Why the box for an input refused a typed character; empty where it takes it.
export function refusedKeyText(character, input) {
  return core.refusedKeyText(character.codePointAt(0), inputNames.indexOf(input));
}

// "Сплав 1560 (АМг6), плотность 2,64 г/см³", for a position in `alloys`.
export function resultAlloyText(position) {
  return core.resultAlloyText(position);
}

// What a search left of the alloy list: nothing shown, the selected alloy
// (a position, or null) hidden, or both; empty when neither.
export function alloySearchText(search, anyShown, hiddenSelection) {
  return core.alloySearchText(String(search), anyShown, hiddenSelection ?? -1);
}

// The results as a screen reader says them: "Масса 0,31 кг, боковая
// поверхность 62831,85 мм²"; empty without a mass.
export function spokenResult(lateralArea, mass) {
  return core.spokenResult(lateralArea ?? '', mass);
}

function text(value) {
  return value === undefined || value === null ? '' : String(value);
}

// The given-area shape has no lateral area, whether or not it describes a pipe.
function answer(shape, lateralArea, mass, error) {
  return { lateralArea: shape !== undefined && !hasLateralArea(shape) ? null : lateralArea, mass, error };
}

// One pipe from the texts of the window's boxes. shape is 0-3 or a shape's
// name, alloy any text that `vemlo-calc --alloy` takes, decimals "0" when
// not given; alloyPosition, a position in `alloys`, stands in for alloy's
// text. Gives {lateralArea, mass, error}: lateralArea is null for the
// given-area shape, which has none; both texts are empty and error says why
// in Russian when the inputs describe no pipe.
export function computePipe({ shape, size, height, wall, radius, length, count, alloy, alloyPosition,
  decimals } = {}) {
  const alloyText = text(alloy);
  if (shape === undefined || shape === null || text(shape) === '')
    return answer(undefined, '', '', core.noShapeText);
  // A shape's number needs no crossing into the core, which a name does.
  const number = Number.isInteger(shape) && shape >= 0 && shape < shapeNames.length ? shape : shapeNumber(shape);
  if (number === undefined) return answer(undefined, '', '', core.unknownShapeText(text(shape)));
  const listed = Number.isInteger(alloyPosition) && alloyPosition >= 0 && alloyPosition < alloys.length;
  const position = listed ? alloyPosition : alloyText === '' ? null : findAlloy(alloyText);
  if (alloyText !== '' && position === null)
    return answer(number, '', '', core.unknownAlloyText(alloyText));
  const density = position === null ? NaN : alloys[position].density;
  const texts = [size, height, wall, radius, length, count].map(text);
  const result = evaluatePipe(number, density, texts, decimals === undefined ? '0' : text(decimals));
  return answer(number, result.lateralArea, result.mass, result.error);
}

// The calculation itself, for a density in g/cm³ (NaN: no alloy) and the six
// input texts in the order of inputNames. The texts go to the core as UTF-8
// one after another, the answer comes back the same way (pipe_call.cpp).
// The module's memory grows with a long list (list.js), which leaves views
// of the old memory empty: they are taken again after any call that may
// have grown it. An empty view tells, at a fraction of the time that
// comparing the buffers takes.
let heapBytes = core.HEAPU8;
let heapWords = core.HEAPU32;
function takeViews() {
  if (heapBytes.length !== 0) return;
  heapBytes = core.HEAPU8;
  heapWords = core.HEAPU32;
}
const lengthsAt = core._vemlo_input_lengths() >> 2;
const answerLayout = core.answerLayout();
const answerAt = core._vemlo_answer();
const [keepsLateralAreaAt, faultAt, lateralAreaLengthAt, massLengthAt] = ['keepsLateralArea', 'fault',
  'lateralAreaLength', 'massLength'].map((field) => (answerAt + answerLayout[field]) >> 2);
const answerTextsAt = answerAt + answerLayout.texts;
const encoder = new TextEncoder();
const decoder = new TextDecoder();

// Room for the texts, grown when a call needs more; every call writes from
// its start. Only this function reserves it, so the place stays put.
let inputAt = 0;
let inputCapacity = 0;

export function evaluatePipe(shape, density, texts, decimals) {
  let units = decimals.length;
  for (let i = 0; i < texts.length; ++i) units += texts[i].length;
  const needed = 3 * units; // the most UTF-8 bytes a UTF-16 unit takes
  if (needed > inputCapacity) {
    inputCapacity = Math.max(needed, 256);
    inputAt = core._vemlo_reserve(inputCapacity);
  }
  takeViews();
  let at = inputAt;
  for (let i = 0; i <= texts.length; ++i) {
    const size = writeUtf8(i < texts.length ? texts[i] : decimals, at);
    heapWords[lengthsAt + i] = size;
    at += size;
  }
  core._vemlo_evaluate(shape, density);
  takeViews();
  const fault = heapWords[faultAt];
  const lateralSize = heapWords[lateralAreaLengthAt];
  return {
    lateralArea: heapWords[keepsLateralAreaAt] ? null : readUtf8(answerTextsAt, lateralSize),
    mass: readUtf8(answerTextsAt + lateralSize, heapWords[massLengthAt]),
    error: fault === 0 ? '' : reasonTexts[shape][fault - 1],
  };
}

// Most texts are digits and a comma: byte by byte they go faster than
// through any encoder call. Gives the bytes written.
function writeUtf8(text, at) {
  for (let i = 0; i < text.length; ++i) {
    const unit = text.charCodeAt(i);
    if (unit > 0x7f) return encoder.encodeInto(text, heapBytes.subarray(at)).written;
    heapBytes[at + i] = unit;
  }
  return text.length;
}

// Four characters a string: a short string grown a character at a time is
// copied anew at each one.
function readUtf8(at, size) {
  const end = at + size;
  let text = '';
  for (let i = at; i < end; i += 4) {
    const a = heapBytes[i];
    const b = i + 1 < end ? heapBytes[i + 1] : 0;
    const c = i + 2 < end ? heapBytes[i + 2] : 0;
    const d = i + 3 < end ? heapBytes[i + 3] : 0;
    if ((a | b | c | d) > 0x7f) return decoder.decode(heapBytes.subarray(at, end));
    text += end - i >= 4 ? String.fromCharCode(a, b, c, d)
      : end - i === 3 ? String.fromCharCode(a, b, c)
        : end - i === 2 ? String.fromCharCode(a, b) : String.fromCharCode(a);
  }
  return text;
}

// The number text conversions, with null where a text is no number or a
// rounding fails.
export function numberFromText(value) {
  const number = core.numberFromText(String(value));
  return Number.isNaN(number) ? null : number;
}

export function textFromNumber(value) {
  return core.textFromNumber(value);
}

export function roundToDecimals(value, decimals) {
  const rounded = core.roundToDecimals(value, String(decimals));
  return Number.isNaN(rounded) ? null : rounded;
}
