// The calculator's page: the window's boxes, with every result and every
// reason from the core. The page only shows, filters and keeps texts.

import { started } from './startup.js';
import { alloySearchText, computePipe, hasLateralArea, inputNames, mainDimensionCaption, resultAlloyText,
  spokenResult, usesInput } from '../core.js';
import { AlloyList } from './alloy_list.js';
import { decimalsChoices, noDecimalsLabel } from './decimals.js';
import { filterTyping } from './keystrokes.js';
import { startList } from './list/list_page.js';
import { loadInputs, saveInputs } from './storage.js';

const form = document.getElementById('calculator');
const boxes = Object.fromEntries(inputNames.map((name) => [name, document.getElementById(name)]));
const hints = Object.fromEntries(inputNames.map((name) => [name, document.getElementById(`${name}-hint`)]));
const alloyList = new AlloyList(document.getElementById('alloy'), document.getElementById('alloy-value'));
const alloySearch = document.getElementById('alloy-search');
const searchStatus = document.getElementById('alloy-search-status');
const decimals = document.getElementById('decimals');
const lateralArea = document.getElementById('lateral-area');
const mass = document.getElementById('mass');
const resultAlloy = document.getElementById('result-alloy');
const reason = document.getElementById('reason');
const announcement = document.getElementById('announcement');

// A screen reader hears the results once typing pauses, not at every key.
const announceAfter = 700;
let announceTimer = 0;

// A fresh page has nothing typed and so nothing to reproach: reasons show
// once the user has typed into a box, or when kept texts come back.
let typed = false;

function shape() {
  return Number(form.elements.shape.value);
}

function inputs() {
  const texts = Object.fromEntries(inputNames.map((name) => [name, boxes[name].value]));
  return { shape: shape(), ...texts, alloy: alloyList.value, decimals: decimals.value };
}

// The boxes the shape reads, with their captions, as the window shows them.
function showShape() {
  const current = shape();
  for (const name of inputNames)
    boxes[name].closest('.field').hidden = !usesInput(current, name);
  document.getElementById('size-caption').textContent = mainDimensionCaption(current);
  lateralArea.closest('.field').hidden = !hasLateralArea(current);
}

function showSearch() {
  searchStatus.textContent = alloySearchText(alloySearch.value, alloyList.visible().length > 0,
    alloyList.hiddenSelection());
}

// The list's value is the entry's position in the catalogue. The page's first
// computation, of what it restored, is shown but not announced.
function compute({ announce = true } = {}) {
  const { alloy, ...texts } = inputs();
  const position = alloy === '' ? undefined : Number(alloy);
  const result = computePipe({ ...texts, alloyPosition: position });
  lateralArea.value = result.lateralArea ?? '';
  mass.value = result.mass;
  resultAlloy.textContent = result.mass === '' || position === undefined ? '' : resultAlloyText(position);
  reason.textContent = typed ? result.error : '';
  clearTimeout(announceTimer);
  if (announce) {
    announceTimer = setTimeout(() => {
      announcement.textContent = result.mass === '' ? reason.textContent : spokenResult(result.lateralArea, result.mass);
    }, announceAfter);
  }
  saveInputs(inputs());
}

function restore() {
  const stored = loadInputs();
  if (!stored) return;
  if (Number.isInteger(stored.shape) && stored.shape >= 0 && stored.shape <= 3)
    form.elements.shape.value = String(stored.shape);
  for (const name of inputNames) {
    if (typeof stored[name] === 'string') boxes[name].value = stored[name];
  }
  if (typeof stored.alloy === 'string' && (stored.alloy === '' || alloyList.options[Number(stored.alloy)]))
    alloyList.show(stored.alloy);
  if (typeof stored.decimals === 'string' && decimalsChoices.includes(stored.decimals))
    decimals.value = stored.decimals;
  typed = inputNames.some((name) => boxes[name].value !== '' && !(name === 'count' && boxes[name].value === '1'));
}

// As the window's clear button: one pipe, every other box empty; the shape,
// the alloy and the decimals stay.
function clear() {
  for (const name of inputNames) {
    boxes[name].value = name === 'count' ? '1' : '';
    hints[name].textContent = '';
  }
  typed = false;
  compute();
  boxes.size.focus();
}

// The calculator's pipe as the list takes it, and a row of the list shown
// back in the calculator ("В калькулятор").
function pipe() {
  const { shape: kind, alloy, decimals: places, ...texts } = inputs();
  return { shape: kind, alloy: alloy === '' ? -1 : Number(alloy), inputs: inputNames.map((name) => texts[name]), decimals: places };
}

function showPipe(shown) {
  if (shown.shape >= 0) form.elements.shape.value = String(shown.shape);
  inputNames.forEach((name, i) => { boxes[name].value = shown.inputs[i]; });
  if (shown.alloy >= 0) {
    alloySearch.value = '';
    alloyList.narrow('');
    alloyList.show(String(shown.alloy));
  }
  if (decimalsChoices.includes(shown.decimals)) decimals.value = shown.decimals;
  typed = true;
  showShape();
  compute();
  showSearch();
  boxes.size.focus();
}

function start() {
  for (const choice of decimalsChoices) decimals.add(new Option(choice === '' ? noDecimalsLabel : choice, choice));
  decimals.value = '2';
  boxes.count.value = '1';
  restore();
  for (const name of inputNames) {
    filterTyping(boxes[name], name, hints[name]);
    boxes[name].addEventListener('input', (event) => {
      if (event.isComposing) return;
      typed = true;
      compute();
    });
  }
  form.addEventListener('change', (event) => {
    if (event.target.name === 'shape') showShape();
    compute();
    showSearch();
  });
  alloySearch.addEventListener('input', () => {
    if (alloyList.narrow(alloySearch.value)) compute();
    showSearch();
  });
  document.getElementById('clear').addEventListener('click', clear);
  form.addEventListener('submit', (event) => event.preventDefault());
  showShape();
  compute({ announce: false });
  showSearch();
  started();
  // The list, which may be long, is read after the calculator's first result
  // is on screen.
  requestAnimationFrame(() => setTimeout(() => startList({ pipe, show: showPipe, actions: document.querySelector('.actions') })));
  if (document.querySelector('link[rel="manifest"]') && 'serviceWorker' in navigator)
    navigator.serviceWorker.register('service_worker.js');
}

start();
