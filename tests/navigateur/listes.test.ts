// The lists of every module in Chromium with the examples loaded: the reference in the first
// column is read whole, badge included, on a desktop and on a phone.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { applicationParTest } from '../../pilotage/navigateur/application-par-test';
import { capturer, TAILLE_BUREAU, TAILLE_TELEPHONE } from '../../pilotage/navigateur/navigateur';
import {
  champ,
  chargerExemples,
  creerProprietaire,
  enregistrer,
  ouvrirModule,
  parId,
} from '../../pilotage/navigateur/actions';

const ouvrir = applicationParTest();

/** The longest reference the first column must show whole. */
const REFERENCE_LONGUE = 'SPX-2026-0417-BX';
const MODULES = ['module1', 'module2', 'module3', 'module4', 'module5'];

interface PremiereCellule {
  texte: string;
  largeurContenu: number;
  largeurBoite: number;
}

/** The first data cell of every drawn row: its text and whether it fits its box. */
function premieresCellules(page: Page, moduleId: string): Promise<PremiereCellule[]> {
  return parId(page, `liste-${moduleId}`)
    .locator('tbody tr.korvex-ligne')
    .evaluateAll((lignes) =>
      lignes.map((l) => {
        const cellule = l.querySelectorAll('td')[1]?.querySelector('.korvex-cellule') as HTMLElement;
        return {
          texte: cellule.textContent ?? '',
          largeurContenu: cellule.scrollWidth,
          largeurBoite: cellule.clientWidth,
        };
      }),
    );
}

describe('references in the lists', () => {
  it.each([
    ['bureau', TAILLE_BUREAU, false, 'EXEMPLE'],
    ['telephone', TAILLE_TELEPHONE, true, 'EX'],
  ] as const)('are never cut (%s)', async (nom, taille, tactile, badge) => {
    const { page } = await ouvrir({ taille, tactile });
    await creerProprietaire(page);
    await chargerExemples(page);

    // One job site gets a reference of 16 characters.
    await ouvrirModule(page, 'module1');
    if (tactile) {
      await parId(page, 'btn-actions-ligne-ex-module1-1').click();
      await parId(page, 'modifier-ligne-ex-module1-1').click();
    } else {
      await parId(page, 'liste-module1').getByRole('button', { name: 'Modifier' }).first().click();
    }
    await champ(page, 'numero_chantier').fill(REFERENCE_LONGUE);
    await enregistrer(page);
    await parId(page, 'liste-module1').getByText(REFERENCE_LONGUE).waitFor();
    await capturer(page, `liste-references-${nom}`);

    for (const moduleId of MODULES) {
      await ouvrirModule(page, moduleId);
      await expect.poll(async () => (await premieresCellules(page, moduleId)).length).toBe(3);
      const cellules = await premieresCellules(page, moduleId);
      const coupees = cellules.filter((c) => c.largeurContenu > c.largeurBoite);
      expect(coupees, `${moduleId} : ${JSON.stringify(coupees)}`).toEqual([]);
      // The badges keep their texts.
      expect(cellules.filter((c) => c.texte.startsWith(badge)).length).toBe(moduleId === 'module1' ? 2 : 3);
      if (moduleId === 'module1') expect(cellules.map((c) => c.texte)).toContain(REFERENCE_LONGUE);
    }
  });
});
