import { describe, expect, it } from 'vitest';
import { appliquerAlignement, dispositionParDefaut } from './disposition-tableau';
import { decouperPages, zoomAjuste, zoomMoins, zoomPlus } from './visualiseur';

describe('visualiseur', () => {
  it.each([
    [17, 'portrait', [16, 1]],
    [17, 'landscape', [10, 7]],
    [16, 'portrait', [16]],
    [0, 'landscape', [0]],
  ] as const)('%i lignes en %s → pages de %j', (n, orientation, attendu) => {
    expect(decouperPages(n, orientation).map(([a, b]) => b - a)).toEqual(attendu);
  });

  it('zoom par pas de 0,12 borné à 0,2 et 2', () => {
    expect(zoomMoins(0.25)).toBe(0.2);
    expect(zoomPlus(1.95)).toBe(2);
    expect(zoomPlus(1)).toBe(1.12);
    expect(zoomMoins(1)).toBe(0.88);
  });

  it('ajuste à la largeur ou à la page, et ne change pas pour moins de 0,004', () => {
    const portrait = { largeur: 794, hauteur: 1123 };
    expect(zoomAjuste('width', 1, { largeur: 600, hauteur: 500 }, portrait)).toBe(0.7305);
    expect(zoomAjuste('page', 1, { largeur: 600, hauteur: 500 }, portrait)).toBe(0.4274);
    expect(zoomAjuste('width', 0.73, { largeur: 600, hauteur: 500 }, portrait)).toBe(0.73);
    expect(zoomAjuste('width', 0.5, { largeur: 2000, hauteur: 500 }, portrait)).toBe(1);
    expect(zoomAjuste('manual', 0.44, { largeur: 100, hauteur: 100 }, portrait)).toBe(0.44);
  });

  it("la barre d'alignement écrit la colonne, la cellule, ou la densité sans sélection", () => {
    const d = dispositionParDefaut();
    expect(appliquerAlignement(d, { ligne: '__header__', cle: 'a' }, 'colonne', { h: 'right' }).colonnes).toEqual({
      a: { h: 'right' },
    });
    expect(appliquerAlignement(d, { ligne: 'r1', cle: 'a' }, 'cellule', { v: 'top' }).cellules).toEqual({
      'r1::a': { v: 'top' },
    });
    expect(appliquerAlignement(d, null, 'cellule', { pad: 'confort' }).densiteGlobale).toBe('confort');
    expect(appliquerAlignement(d, null, 'cellule', { h: 'left' })).toBe(d);
  });
});
