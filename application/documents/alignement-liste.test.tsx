// @vitest-environment jsdom
import 'fake-indexeddb/auto';
import { cleanup, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { droits } from '../access/roles';
import { MODULES } from '../engine/definitions';
import { EcranModule } from '../engine/ecran-module/EcranModule';
import { proprietesEssai, viderMagasin } from '../engine/ecran-module/essai-ecran';
import { chargerExemples, listerFiches, obtenirBase } from '../engine/stockage';
import { OUTIL_DOCUMENTS } from './actions-module';
import { requeteDepuisDemande } from './actions';
import { usePresentationAlignement } from './alignement-liste';
import { PARAMETRES_DEFAUT } from './parametres-organisation';

const MODULE = MODULES.find((m) => m.id === 'module2')!;

function ouvrir() {
  render(
    <EcranModule
      {...proprietesEssai('module2', droits('proprietaire'))}
      outilsListe={[OUTIL_DOCUMENTS]}
      presentationListe={usePresentationAlignement}
    />,
  );
}

const outil = () => screen.getByTestId('alignement-cellules-module2');
const barre = () => screen.queryByTestId('barre-alignement-cellules');
const table = () => screen.getByTestId('liste-module2');
const entete = (libelle: string) => within(table()).getByRole('button', { name: new RegExp(`^${libelle}`) });
/** The body cells of one list column, in the displayed order. */
const cellulesColonne = (cle: string) =>
  [...table().querySelectorAll<HTMLElement>('tbody td[data-cell-key]')].filter((td) =>
    td.dataset.cellKey!.endsWith(`::${cle}`),
  );
const stocke = () => JSON.parse(localStorage.getItem('korvex-table-align-v1') ?? '{}');

beforeEach(async () => {
  await viderMagasin();
  await chargerExemples(await obtenirBase(), 'proprietaire');
});

afterEach(cleanup);

describe('alignment of the module list', () => {
  it('targets the first cell, aligns a cell then a column, saves at once and feeds the list statement', async () => {
    ouvrir();
    await waitFor(() => expect(cellulesColonne('code_tarif')).toHaveLength(3));
    expect(outil().textContent).toBe('Alignement');
    expect(outil().title).toBe("Ajuster l'alignement horizontal, vertical et les marges de chaque cellule du tableau");
    expect(barre()).toBeNull();
    // Outside the mode every cell carries its resolved style: a money column is right-aligned.
    expect(cellulesColonne('prix_unitaire')[0].dataset).toMatchObject({
      alignH: 'right',
      alignV: 'middle',
      alignPad: 'normal',
    });

    await userEvent.click(outil());
    expect(barre()).not.toBeNull();
    expect(barre()!.getAttribute('aria-label')).toBe('Alignement et espacement des cellules du tableau');
    expect(within(barre()!).getByText('Ligne 1 · Code barème')).toBeTruthy();
    const premiere = cellulesColonne('code_tarif')[0];
    expect(premiere.className).toContain('korvex-cellule-choisie');
    // A "tarif" key is right-aligned by default; the press changes the targeted cell only.
    expect(screen.getByTestId('align-h-right').getAttribute('aria-pressed')).toBe('true');
    await userEvent.click(screen.getByTestId('align-h-center'));
    expect(cellulesColonne('code_tarif').map((td) => td.dataset.alignH)).toEqual(['center', 'right', 'right']);
    expect(stocke().module2.cellules[premiere.dataset.cellKey!]).toEqual({ h: 'center' });
    expect(outil().textContent).toBe('Alignement (1)');

    // In the mode a heading click targets its column instead of sorting.
    await userEvent.click(entete('Prestation sanitaire'));
    expect(within(barre()!).getByText('En-tête · Prestation sanitaire / Réseau')).toBeTruthy();
    expect(screen.getByTestId('align-portee-colonne').getAttribute('aria-pressed')).toBe('true');
    expect(entete('Prestation sanitaire').textContent).not.toContain('[A-Z]');
    await userEvent.click(screen.getByTestId('align-v-bottom'));
    expect(cellulesColonne('designation').map((td) => td.dataset.alignV)).toEqual(['bottom', 'bottom', 'bottom']);
    await userEvent.click(screen.getByTestId('align-pad-compact'));
    expect(cellulesColonne('designation')[0].style.padding).toBe('6px 9px');
    expect(outil().textContent).toBe('Alignement (2)');

    // The list statement takes the stored layout.
    const fiches = await listerFiches(await obtenirBase(), MODULE.table);
    const requete = await requeteDepuisDemande({
      module: MODULE,
      fiches,
      typeDocument: 'liste',
      titre: 'État',
      orientation: 'landscape',
      structure: PARAMETRES_DEFAUT,
    });
    const colonne = requete.entetes.indexOf('Prestation sanitaire / Réseau');
    expect(requete.alignementsCellules?.map((l) => l[colonne])).toEqual(
      fiches.map(() => ({ h: 'left', v: 'bottom', pad: 'compact' })),
    );
    const ligne = fiches.findIndex((f) => premiere.dataset.cellKey === `${f.id}::code_tarif`);
    expect(requete.alignementsCellules?.[ligne][0].h).toBe('center');

    await userEvent.click(screen.getByTestId('align-reset'));
    expect(outil().textContent).toBe('Alignement');
    expect(stocke().module2).toEqual({ densiteGlobale: 'normal', colonnes: {}, cellules: {} });
  });

  it('sorts on a heading click outside the mode; a double click targets a cell and turns the mode on', async () => {
    localStorage.setItem('korvex-table-align-v1', JSON.stringify({ module2: { densiteGlobale: 'confort' } }));
    ouvrir();
    await waitFor(() => expect(cellulesColonne('designation')).toHaveLength(3));
    expect(entete('Prestation sanitaire').title).toBe('Cliquer pour trier (double-clic pour aligner)');
    expect(cellulesColonne('designation')[0].dataset.alignPad).toBe('confort');
    await userEvent.click(entete('Prestation sanitaire'));
    expect(entete('Prestation sanitaire').textContent).toContain('[A-Z]');
    expect(barre()).toBeNull();

    await userEvent.dblClick(cellulesColonne('designation')[1]);
    expect(within(barre()!).getByText('Ligne 2 · Prestation sanitaire / Réseau')).toBeTruthy();
    expect(screen.getByTestId('align-portee-cellule').getAttribute('aria-pressed')).toBe('true');
    expect(entete('Prestation sanitaire').title).toBe('Cliquer pour aligner cette colonne');
    expect(screen.getByTestId('align-pad-confort').getAttribute('aria-pressed')).toBe('true');
    await userEvent.click(outil());
    expect(barre()).toBeNull();
  });
});
