// @vitest-environment jsdom
import { beforeEach, describe, expect, it } from 'vitest';
import { appliquerAffichage, lireAffichage, rechargerAffichage } from '../interface/affichage-formulaire';
import { appliquerTheme, themeAppareil, themeCompte } from './theme';

beforeEach(() => {
  localStorage.clear();
  document.documentElement.removeAttribute('style');
  document.documentElement.setAttribute('data-theme', 'clair');
});

const racine = () => document.documentElement;
const variable = (nom: string) => racine().style.getPropertyValue(nom);

describe('thème', () => {
  it.each([
    [null, 'clair'],
    ['sombre', 'sombre'],
    ['noir', 'clair'],
  ])('appareil %s → %s', (stocke, attendu) => {
    if (stocke !== null) localStorage.setItem('korvex-theme', stocke);
    expect(themeAppareil()).toBe(attendu);
  });

  it('lit d’abord le thème du compte, sinon celui de l’appareil', () => {
    localStorage.setItem('korvex-theme', 'sombre');
    localStorage.setItem('korvex-theme-a1', 'clair');
    localStorage.setItem('korvex-theme-b2', 'gris');
    expect(themeCompte('a1')).toBe('clair');
    expect(themeCompte('b2')).toBe('sombre');
  });

  it('pose data-theme et retient les deux clés', () => {
    appliquerTheme('sombre', 'a1');
    expect(racine().getAttribute('data-theme')).toBe('sombre');
    expect([localStorage.getItem('korvex-theme'), localStorage.getItem('korvex-theme-a1')]).toEqual([
      'sombre',
      'sombre',
    ]);
  });
});

describe('affichage des formulaires', () => {
  const stocker = (cle: string, valeur: unknown) => localStorage.setItem(cle, JSON.stringify(valeur));

  it.each([
    ['rien', undefined, false, 44, 8],
    ['illisible', '{', false, 44, 8],
    ['trop haut', { hauteurChampPx: 70, espacementLibellePx: 1 }, false, 56, 2],
    ['non numérique', { hauteurChampPx: 'grand', espacementLibellePx: 12 }, false, 44, 12],
    ['téléphone sans rien', undefined, true, 40, 2],
  ])('%s', (_nom, stocke, telephone, hauteur, espacement) => {
    const cle = telephone ? 'korvex-form-affichage-android' : 'korvex-form-affichage';
    if (typeof stocke === 'string') localStorage.setItem(cle, stocke);
    else if (stocke !== undefined) stocker(cle, stocke);
    expect(lireAffichage(telephone)).toMatchObject({
      hauteurChampPx: hauteur,
      espacementLibellePx: espacement,
    });
  });

  it('sur téléphone, remplace un 44/8 jamais personnalisé par 40/2 et le réécrit', () => {
    stocker('korvex-form-affichage-android', {
      hauteurChampPx: 44,
      espacementLibellePx: 8,
      versionSchema: 2,
    });
    rechargerAffichage(true);
    expect(variable('--korvex-field-height')).toBe('40px');
    expect(variable('--korvex-label-gap')).toBe('2px');
    expect(JSON.parse(localStorage.getItem('korvex-form-affichage-android') ?? '')).toEqual({
      hauteurChampPx: 40,
      espacementLibellePx: 2,
      personnaliseParUtilisateur: false,
      versionSchema: 2,
    });
  });

  it('garde un 44/8 choisi par l’utilisateur sur téléphone', () => {
    stocker('korvex-form-affichage-android', {
      hauteurChampPx: 44,
      espacementLibellePx: 8,
      personnaliseParUtilisateur: true,
    });
    expect(lireAffichage(true)).toMatchObject({
      hauteurChampPx: 44,
      espacementLibellePx: 8,
    });
  });

  it('préfère la copie du compte et écrit les deux clés', () => {
    stocker('korvex-form-affichage', {
      hauteurChampPx: 50,
      espacementLibellePx: 10,
    });
    stocker('korvex-form-affichage-a1', {
      hauteurChampPx: 48,
      espacementLibellePx: 6,
      personnaliseParUtilisateur: true,
    });
    const applique = rechargerAffichage(false, 'a1');
    expect(applique).toEqual({
      hauteurChampPx: 48,
      espacementLibellePx: 6,
      personnaliseParUtilisateur: true,
      versionSchema: 2,
    });
    expect(localStorage.getItem('korvex-form-affichage')).toBe(localStorage.getItem('korvex-form-affichage-a1'));
    expect(variable('--korvex-field-height')).toBe('48px');
  });

  it('borne les valeurs données et garde le drapeau stocké quand il n’est pas donné', () => {
    stocker('korvex-form-affichage', {
      hauteurChampPx: 50,
      espacementLibellePx: 10,
      personnaliseParUtilisateur: true,
    });
    expect(appliquerAffichage({ hauteurChampPx: 12, espacementLibellePx: 40 }, false)).toEqual({
      hauteurChampPx: 40,
      espacementLibellePx: 16,
      personnaliseParUtilisateur: true,
      versionSchema: 2,
    });
  });
});
