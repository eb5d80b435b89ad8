// The main paths with the keyboard alone (Tab, typing, Enter), and a focus ring that can be
// seen on every button, link and input reached on the way.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { chargerExemples, creerProprietaire, ouvrirModule, parId, PIN_TEST } from '../../pilotage/navigateur/actions';
import { applicationParTest } from '../../pilotage/navigateur/application-par-test';

const ouvrir = applicationParTest();

interface Focus {
  /** Test id of the focused element or of its nearest marked ancestor. */
  ids: string[];
  balise: string;
  /** Why the ring cannot be seen; empty when it can. */
  defaut: string;
}

/**
 * What has the focus, and whether its ring shows: an outline or a box-shadow spread of at least
 * 2 px whose colour, laid over the background behind it, reaches 3:1 against that background.
 */
function lireFocus(): Focus {
  const el = document.activeElement as HTMLElement | null;
  const ids: string[] = [];
  for (let n = el; n; n = n.parentElement) if (n.dataset.testid) ids.push(n.dataset.testid);
  if (!el || el === document.body) return { ids, balise: 'body', defaut: '' };
  const toile = document.createElement('canvas').getContext('2d', { willReadFrequently: true })!;
  const rvba = (couleur: string): number[] => {
    toile.clearRect(0, 0, 1, 1);
    toile.fillStyle = '#000';
    toile.fillStyle = couleur;
    toile.fillRect(0, 0, 1, 1);
    const [r, v, b, a] = toile.getImageData(0, 0, 1, 1).data;
    return [r, v, b, a / 255];
  };
  const sur = (haut: number[], bas: number[]) => [0, 1, 2].map((i) => haut[i] * haut[3] + bas[i] * (1 - haut[3]));
  let fond = [255, 255, 255];
  const fonds: number[][] = [];
  for (let n = el.parentElement; n; n = n.parentElement) fonds.push(rvba(getComputedStyle(n).backgroundColor));
  for (const f of fonds.reverse()) fond = sur(f, fond);
  const luminance = (c: number[]) =>
    c
      .map((x) => x / 255)
      .map((x) => (x <= 0.03928 ? x / 12.92 : ((x + 0.055) / 1.055) ** 2.4))
      .reduce((s, x, i) => s + x * [0.2126, 0.7152, 0.0722][i], 0);
  const contraste = (a: number[], b: number[]) => {
    const [l1, l2] = [luminance(a), luminance(b)].sort((x, y) => y - x);
    return (l1 + 0.05) / (l2 + 0.05);
  };
  const style = getComputedStyle(el);
  const essais: string[] = [];
  if (style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2) {
    const c = contraste(sur(rvba(style.outlineColor), fond), fond);
    if (c >= 3) return { ids, balise: el.tagName, defaut: '' };
    essais.push(`outline ${style.outlineColor} à ${c.toFixed(2)}:1`);
  }
  for (const ombre of style.boxShadow === 'none' ? [] : style.boxShadow.split(/,(?![^(]*\))/)) {
    const couleur = /^\s*((?:rgba?|color)\([^)]*\)|#\w+)/.exec(ombre)?.[1] ?? '';
    const tailles = ombre.replace(couleur, '').trim().split(/\s+/).map(parseFloat);
    if (couleur === '' || (tailles[3] ?? 0) < 2) continue;
    const c = contraste(sur(rvba(couleur), fond), fond);
    if (c >= 3) return { ids, balise: el.tagName, defaut: '' };
    essais.push(`ombre ${couleur} à ${c.toFixed(2)}:1`);
  }
  return { ids, balise: el.tagName, defaut: essais.join(', ') || 'aucun anneau' };
}

const CONTROLES = ['BUTTON', 'A', 'INPUT', 'SELECT', 'TEXTAREA'];

/** Tabs through every stop of the screen once, keeping the controls whose ring cannot be seen. */
async function parcourirTabulations(page: Page, ecran: string, defauts: string[]): Promise<void> {
  const vus = new Set<string>();
  for (let i = 0; i < 200; i++) {
    await page.keyboard.press('Tab');
    const focus = await page.evaluate(lireFocus);
    const cle = await page.evaluate(() => {
      const chemin: number[] = [];
      for (let n = document.activeElement; n?.parentElement; n = n.parentElement) {
        chemin.push([...n.parentElement.children].indexOf(n));
      }
      return chemin.join('.');
    });
    if (vus.has(cle)) return;
    vus.add(cle);
    if (focus.defaut !== '' && CONTROLES.includes(focus.balise)) {
      defauts.push(`[${ecran}] ${focus.balise} ${focus.ids[0] ?? ''} : ${focus.defaut}`);
    }
  }
}

/** Tabs until the focus is on (or inside) the element with this test id, checking each stop. */
async function tabulerVers(page: Page, id: string, defauts: string[]): Promise<void> {
  for (let i = 0; i < 80; i++) {
    await page.keyboard.press('Tab');
    const focus = await page.evaluate(lireFocus);
    if (focus.defaut !== '' && CONTROLES.includes(focus.balise)) {
      defauts.push(`${focus.balise} ${focus.ids[0] ?? ''} : ${focus.defaut}`);
    }
    if (focus.ids.includes(id)) return;
  }
  throw new Error(`« ${id} » jamais atteint au clavier`);
}

async function saisir(page: Page, id: string, texte: string, defauts: string[]) {
  await tabulerVers(page, id, defauts);
  await page.keyboard.press('Control+A');
  await page.keyboard.type(texte);
}

async function activer(page: Page, id: string, defauts: string[]) {
  await tabulerVers(page, id, defauts);
  await page.keyboard.press('Enter');
}

describe('clavier seul', () => {
  for (const theme of ['clair', 'sombre'] as const) {
    it(`installe, verrouille, déverrouille, crée une fiche — thème ${theme}`, async () => {
      const { page } = await ouvrir();
      const defauts: string[] = [];
      await parId(page, 'champ-identifiant').waitFor();
      if (theme === 'sombre') await activer(page, 'bouton-theme', defauts);
      await expect.poll(() => page.getAttribute('html', 'data-theme')).toBe(theme);

      await saisir(page, 'champ-identifiant', 'chef', defauts);
      await saisir(page, 'champ-pin', PIN_TEST, defauts);
      await saisir(page, 'champ-pin-confirmation', PIN_TEST, defauts);
      await activer(page, 'bouton-creer-proprietaire', defauts);
      await parId(page, 'kpi-total-fiches').waitFor();

      await activer(page, 'bouton-verrouiller', defauts);
      await parId(page, 'ecran-connexion').waitFor();
      await saisir(page, 'login-pin', PIN_TEST, defauts);
      await activer(page, 'bouton-deverrouiller', defauts);
      await parId(page, 'kpi-total-fiches').waitFor();

      await activer(page, 'nav-module4', defauts);
      await parId(page, 'module-module4').waitFor();
      await activer(page, 'ajouter-module4', defauts);
      await parId(page, 'bouton-enregistrer').waitFor();
      await saisir(page, 'champ-nom_complet', 'Mme Albertine Bouesso', defauts);
      await saisir(page, 'champ-telephone', '+242 06 555 12 12', defauts);
      await saisir(page, 'champ-quartier_adresse', 'Poto-Poto', defauts);
      await activer(page, 'bouton-enregistrer', defauts);
      await expect
        .poll(() => parId(page, 'message-info-module').innerText())
        .toContain('Enregistrement créé avec succès.');
      await expect.poll(() => parId(page, 'liste-module4').innerText()).toContain('Mme Albertine Bouesso');

      expect(defauts, defauts.join('\n')).toEqual([]);
    });
  }

  it('montre où est le focus sur chaque arrêt de tabulation des écrans principaux, dans les deux thèmes', async () => {
    const { page } = await ouvrir();
    await creerProprietaire(page);
    await chargerExemples(page);
    const defauts: string[] = [];
    for (const theme of ['clair', 'sombre'] as const) {
      if ((await page.getAttribute('html', 'data-theme')) !== theme) await parId(page, 'bouton-theme').click();
      await expect.poll(() => page.getAttribute('html', 'data-theme')).toBe(theme);
      await parcourirTabulations(page, `tableau de bord ${theme}`, defauts);
      await ouvrirModule(page, 'module1');
      await parcourirTabulations(page, `liste ${theme}`, defauts);
      await parId(page, 'liste-module1').getByRole('button', { name: 'Ouvrir' }).first().click();
      await parId(page, 'fiche-module1').waitFor();
      await parcourirTabulations(page, `fiche ${theme}`, defauts);
      await parId(page, 'modifier-fiche-module1').click();
      await parId(page, 'bouton-enregistrer').waitFor();
      await parcourirTabulations(page, `formulaire ${theme}`, defauts);
      for (const [vue, ecran] of [
        ['parametres', 'ecran-parametres'],
        ['equipe', 'ecran-equipe'],
        ['formation', 'ecran-formation'],
      ]) {
        await parId(page, vue === 'parametres' ? 'bouton-parametres' : `nav-${vue}`).click();
        const protection = parId(page, 'modal-protection-nav');
        if (await protection.isVisible())
          await protection.getByRole('button', { name: 'Quitter sans enregistrer' }).click();
        await parId(page, ecran).waitFor();
        await parcourirTabulations(page, `${vue} ${theme}`, defauts);
      }
      await parId(page, 'nav-accueil').click();
    }
    expect(defauts, defauts.join('\n')).toEqual([]);
  });
});
