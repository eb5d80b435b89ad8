// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import { appareilTelephone, classeEcran, clavierOuvert } from './disposition';

describe("classes d'écran", () => {
  it.each([
    [390, 'telephone'],
    [639, 'telephone'],
    [640, 'tablette'],
    [1023, 'tablette'],
    [1024, 'bureau'],
  ] as const)('%i px → %s', (largeur, classe) => expect(classeEcran(largeur)).toBe(classe));

  it.each([
    [639, 900, false, true],
    [640, 400, false, false],
    [900, 480, true, true],
    [921, 480, true, false],
    [900, 501, true, false],
  ])('appareil %i × %i, pointeur grossier %s → téléphone %s', (l, h, grossier, attendu) => {
    expect(appareilTelephone(l, h, grossier)).toBe(attendu);
  });
});

describe('clavier à l’écran', () => {
  const element = (html: string) => {
    document.body.innerHTML = html;
    return document.body.firstElementChild;
  };
  it.each([
    ['<input type="text">', true],
    ['<input type="tel">', true],
    ['<textarea></textarea>', true],
    ['<select></select>', true],
    ['<input type="checkbox">', false],
    ['<input type="range">', false],
    ['<input type="file">', false],
    ['<button></button>', false],
  ])('%s au focus → %s', (html, attendu) => expect(clavierOuvert(390, 844, 844, element(html))).toBe(attendu));

  it('suit la fenêtre visible qui rétrécit, et jamais au-delà de 639 px', () => {
    expect(clavierOuvert(390, 844, 600, null)).toBe(true);
    expect(clavierOuvert(390, 844, 700, null)).toBe(false);
    expect(clavierOuvert(800, 844, 300, element('<input>'))).toBe(false);
  });
});
