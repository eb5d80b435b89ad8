import { describe, expect, it } from 'vitest';
import { afficherNombreSaisie, formatMonnaie, lireNombre, nombreOuZero } from './nombres';

describe('number reading', () => {
  it.each([
    ['12,5', 'entier', 125],
    ['1 500', 'entier', 1500],
    ['1\u00a0500\u202f000', 'montant', 1500000],
    ['-300', 'montant', -300],
    ['12,5', 'decimal', 12.5],
    ['1,2,3', 'decimal', 1.23],
    ['1.2.3', 'decimal', ''],
    ['abc', 'entier', ''],
    ['-', 'entier', ''],
    ['-.', 'decimal', ''],
    ['.', 'decimal', ''],
    ['1-2', 'entier', ''],
    ['25 000 FCFA', 'montant', 25000],
  ] as const)('%j as %s reads %j', (texte, type, attendu) => {
    expect(lireNombre(texte, type)).toBe(attendu);
  });
});

describe('number display in an input', () => {
  it.each([
    ['', 'montant', ''],
    [undefined, 'entier', ''],
    ['abc', 'entier', 'abc'],
    [1234567, 'entier', '1 234 567'],
    [520000.99, 'montant', '520 000'],
    [-1500.7, 'montant', '-1 500'],
    ['2 500', 'montant', '2 500'],
    [1234.56789, 'decimal', '1 234,5679'],
    [0.5, 'decimal', '0,5'],
  ] as const)('%j as %s shows %j', (valeur, type, attendu) => {
    expect(afficherNombreSaisie(valeur, type)).toBe(attendu);
  });
});

describe('money format', () => {
  it.each([
    [520000, undefined, '520 000 FCFA'],
    [-34000, 'FCFA', '-34 000 FCFA'],
    ['', undefined, '0 FCFA'],
    [undefined, 'CDF', '0 CDF'],
    [2.5, undefined, '3 FCFA'],
    [-2.5, undefined, '-2 FCFA'],
    [-0.4, undefined, '0 FCFA'],
    [1234567.49, 'CDF', '1 234 567 CDF'],
    ['abc', undefined, '0 FCFA'],
    [999.5, undefined, '1 000 FCFA'],
  ])('%j in %s is %j', (valeur, devise, attendu) => {
    expect(formatMonnaie(valeur, devise)).toBe(attendu);
  });

  it('counts anything that is not a number as 0', () => {
    expect([nombreOuZero(null), nombreOuZero(true), nombreOuZero(NaN), nombreOuZero(' 12 ')]).toEqual([0, 0, 0, 12]);
  });
});
