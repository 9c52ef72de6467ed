// The calculator's page: the window's boxes, with every result and every
// reason from the core. The page only shows, filters and keeps texts.

import { computePipe, hasLateralArea, inputNames, mainDimensionCaption, usesInput } from '../core.js';
import { fillAlloyList, narrowAlloyList } from './alloy_list.js';
import { decimalsChoices, noDecimalsLabel } from './decimals.js';
import { filterTyping } from './keystrokes.js';
import { loadInputs, saveInputs } from './storage.js';

const form = document.getElementById('calculator');
const boxes = Object.fromEntries(inputNames.map((name) => [name, document.getElementById(name)]));
const alloyList = document.getElementById('alloy');
const alloySearch = document.getElementById('alloy-search');
const decimals = document.getElementById('decimals');
const lateralArea = document.getElementById('lateral-area');
const mass = document.getElementById('mass');
const reason = document.getElementById('reason');

function shape() {
  return Number(form.elements.shape.value);
}

function inputs() {
  const texts = Object.fromEntries(inputNames.map((name) => [name, boxes[name].value]));
  const position = alloyList.value;
  return { shape: shape(), ...texts, alloy: position, decimals: decimals.value };
}

// The boxes the shape reads, with their captions, as the window shows them.
function showShape() {
  const current = shape();
  for (const name of inputNames)
    boxes[name].closest('.field').hidden = !usesInput(current, name);
  document.getElementById('size-caption').textContent = mainDimensionCaption(current);
  lateralArea.closest('.field').hidden = !hasLateralArea(current);
}

// The list's value is the entry's position in the catalogue.
function compute() {
  const { alloy, ...texts } = inputs();
  const result = computePipe({ ...texts, alloyPosition: alloy === '' ? undefined : Number(alloy) });
  lateralArea.value = result.lateralArea ?? '';
  mass.value = result.mass;
  reason.textContent = result.error;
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
  if (typeof stored.alloy === 'string') alloyList.value = stored.alloy;
  if (typeof stored.decimals === 'string' && decimalsChoices.includes(stored.decimals))
    decimals.value = stored.decimals;
}

// As the window's clear button: one pipe, every other box empty; the shape,
// the alloy and the decimals stay.
function clear() {
  for (const name of inputNames) boxes[name].value = name === 'count' ? '1' : '';
  compute();
  boxes.size.focus();
}

function start() {
  fillAlloyList(alloyList);
  for (const choice of decimalsChoices) decimals.add(new Option(choice === '' ? noDecimalsLabel : choice, choice));
  decimals.value = '2';
  boxes.count.value = '1';
  restore();
  for (const name of inputNames) {
    filterTyping(boxes[name], name);
    boxes[name].addEventListener('input', compute);
  }
  form.addEventListener('change', (event) => {
    if (event.target.name === 'shape') showShape();
    compute();
  });
  alloySearch.addEventListener('input', () => {
    if (narrowAlloyList(alloyList, alloySearch.value)) compute();
  });
  document.getElementById('clear').addEventListener('click', clear);
  form.addEventListener('submit', (event) => event.preventDefault());
  showShape();
  compute();
  if (document.querySelector('link[rel="manifest"]') && 'serviceWorker' in navigator)
    navigator.serviceWorker.register('service_worker.js');
}

start();
