// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { echec, succes, type Resultat } from '../resultat';
import type { ChoixConflit, Conflit } from './conflits';
import { DialogueConflits } from './DialogueConflits';
import { useFileConflits } from './file-conflits';

afterEach(cleanup);

const conflit = (id: string, source: Conflit['source'] = 'paquet'): Conflit => ({
  table: 'interventions_plomberie',
  id,
  source,
  local: { id, version_enregistrement: 2, nom_client: 'Mbemba', quantite: 2, op_uuid: 'a' },
  distant: {
    id,
    version_enregistrement: 2,
    nom_client: 'Mbemba',
    quantite: 3,
    remarque: 'Portail',
    op_uuid: 'b',
  },
});

type Resoudre = (c: Conflit, choix: ChoixConflit) => Promise<Resultat<unknown>>;

/** The root component's part: the pending list and the dialog, as the shell will hold them. */
function Racine({ resoudre, initiaux }: { resoudre: Resoudre; initiaux: Conflit[] }) {
  const file = useFileConflits({ resoudre, surMessage: (m) => (document.title = m) });
  return (
    <>
      <button type="button" onClick={() => file.ajouter(initiaux)}>
        importer
      </button>
      <DialogueConflits conflits={file.conflits} decider={file.decider} reporter={file.reporter} />
    </>
  );
}

const titre = () => screen.getByRole('heading').textContent;

describe('conflict dialog', () => {
  it('counts down as conflicts are decided, one at a time from the front', async () => {
    const resoudre = vi.fn<Resoudre>(async (c, choix) => succes(c, `résolu ${c.id} ${choix}`));
    render(<Racine resoudre={resoudre} initiaux={[conflit('c1-0123456789abcdef'), conflit('c2'), conflit('c3')]} />);
    expect(screen.queryByTestId('modal-conflits-sync')).toBeNull();
    fireEvent.click(screen.getByText('importer'));

    expect(titre()).toBe('Conflit de synchronisation (3 restants)');
    expect(screen.getByTestId('modal-conflits-sync').getAttribute('aria-label')).toBe(
      'Résolution de conflit de synchronisation',
    );
    expect(screen.getByText(/^Module :/).textContent).toBe(
      'Module : Factures chantiers, dépannages fuites et encaissements · Fiche c1-012345678 · Conflit paquet local (.json)',
    );
    fireEvent.click(screen.getByTestId('conflit-garder-local'));
    await waitFor(() => expect(titre()).toBe('Conflit de synchronisation (2 restants)'));
    expect(resoudre).toHaveBeenLastCalledWith(expect.objectContaining({ id: 'c1-0123456789abcdef' }), 'local');
    expect(document.title).toBe('résolu c1-0123456789abcdef local');

    fireEvent.click(screen.getByTestId('conflit-prendre-distant'));
    await waitFor(() => expect(titre()).toBe('Conflit de synchronisation (1 restant)'));
    expect(resoudre).toHaveBeenLastCalledWith(expect.objectContaining({ id: 'c2' }), 'distant');

    // Conflicts from another import go to the end.
    fireEvent.click(screen.getByText('importer'));
    expect(titre()).toBe('Conflit de synchronisation (4 restants)');
    expect(screen.getByText(/^Module :/).textContent).toContain('Fiche c3');
    fireEvent.click(screen.getByText('Reporter'));
    expect(screen.queryByTestId('modal-conflits-sync')).toBeNull();
  });

  it('compares field by field, labels from the module, metadata left out, differences marked', () => {
    render(
      <DialogueConflits
        conflits={[conflit('c1', 'wifi')]}
        decider={async () => undefined}
        reporter={() => undefined}
      />,
    );
    expect(screen.getByText(/^Module :/).textContent).toContain('Conflit Wi-Fi (HTTP 409)');
    const lignes = [...document.querySelectorAll('tr')].map((tr) => [
      [...tr.children].map((c) => c.textContent),
      tr.className,
    ]);
    expect(lignes).toEqual([
      [['Champ', 'Ma version locale (v2)', 'Version distante / Maître (v2)'], ''],
      [['Client / Propriétaire', 'Mbemba', 'Mbemba'], ''],
      [['Nb lots / pièces', '2', '3'], 'differe'],
      [['remarque', '—', 'Portail'], 'differe'],
    ]);
  });

  it('disables the three buttons while a choice is applied, and keeps the conflict when it fails', async () => {
    let terminer: (r: Resultat<unknown>) => void = () => undefined;
    const resoudre = vi.fn<Resoudre>(() => new Promise((r) => (terminer = r)));
    render(<Racine resoudre={resoudre} initiaux={[conflit('c1'), conflit('c2')]} />);
    fireEvent.click(screen.getByText('importer'));
    fireEvent.click(screen.getByTestId('conflit-garder-local'));
    const boutons = () =>
      ['Reporter', 'Prendre la version distante', 'Garder ma version locale'].map((t) =>
        screen.getByText(t).closest('button'),
      );
    await waitFor(() => expect(boutons().every((b) => b?.disabled)).toBe(true));

    await act(async () => terminer(echec('Résolution du conflit impossible : disque plein')));
    await waitFor(() => expect(boutons().every((b) => !b?.disabled)).toBe(true));
    expect(titre()).toBe('Conflit de synchronisation (2 restants)');
    expect(screen.getByText(/^Module :/).textContent).toContain('Fiche c1');
    expect(document.title).toBe('Résolution du conflit impossible : disque plein');
  });
});
