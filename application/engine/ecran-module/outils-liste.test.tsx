// @vitest-environment jsdom
import 'fake-indexeddb/auto';
import { cleanup, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { droits } from '../../access/roles';
import { chargerExemples, obtenirBase } from '../stockage';
import type { ClasseEcran } from './contrat';
import { EcranModule } from './EcranModule';
import { proprietesEssai, viderMagasin } from './essai-ecran';
import type { OutilListe, ProprietesOutilListe } from './outils-liste';

// Two throwaway tools registered from outside the screen, as a subsystem would.
function Compter({ contexte, moyens, fermerTiroir }: ProprietesOutilListe) {
  return (
    <button
      type="button"
      onClick={() => {
        fermerTiroir();
        moyens.afficherMessage(`${contexte.affichees.length} affichés, ${contexte.selectionnees.length} choisis`);
      }}
    >
      Compter
    </button>
  );
}
const OUTILS: readonly OutilListe[] = [
  { id: 'importer', ordre: 20, offert: (c) => c.droits.peutEcrire, composant: () => <button>Importer</button> },
  { id: 'compter', ordre: 10, offert: () => true, composant: Compter },
];

function ouvrir(classeEcran: ClasseEcran, role = 'proprietaire', outilsListe: readonly OutilListe[] = OUTILS) {
  render(
    <EcranModule {...proprietesEssai('module2', droits(role))} classeEcran={classeEcran} outilsListe={outilsListe} />,
  );
}
const noms = () => [...screen.getByTestId('outils-module2').querySelectorAll('button')].map((b) => b.textContent);

beforeEach(async () => {
  await viderMagasin();
  await chargerExemples(await obtenirBase(), 'proprietaire');
});
afterEach(cleanup);

describe('list tools group', () => {
  it('shows the offered tools inline on wider screens, in their order, with the list they work on', async () => {
    ouvrir('bureau');
    await waitFor(() => screen.getByText('3 éléments (exemples)'));
    expect(noms()).toEqual(['Compter', 'Importer']);
    expect(screen.queryByTestId('btn-outils-module2')).toBeNull();
    await userEvent.type(screen.getByTestId('recherche-module2'), 'PPR');
    await userEvent.click(screen.getAllByRole('checkbox', { name: /^Sélectionner/ })[0]);
    await userEvent.click(screen.getByRole('button', { name: 'Compter' }));
    expect(screen.getByTestId('message-info-module').textContent).toContain('1 affichés, 1 choisis');
  });

  it('puts them behind the "Outils" toggle on phones, and a tool closes the drawer first', async () => {
    ouvrir('telephone', 'lecteur');
    const bascule = await waitFor(() => screen.getByTestId('btn-outils-module2'));
    expect(bascule.textContent).toBe('Outils ▾');
    expect(screen.queryByTestId('outils-module2')).toBeNull();
    await userEvent.click(bascule);
    expect(bascule.textContent).toBe('Outils ▴');
    expect(noms()).toEqual(['Compter']);
    await userEvent.click(screen.getByRole('button', { name: 'Compter' }));
    expect(screen.queryByTestId('outils-module2')).toBeNull();
    expect(bascule.textContent).toBe('Outils ▾');
  });

  it('draws no group when no tool is offered', async () => {
    ouvrir('telephone', 'proprietaire', []);
    await waitFor(() => screen.getByText('3 éléments (exemples)'));
    expect(screen.queryByTestId('btn-outils-module2')).toBeNull();
  });
});
