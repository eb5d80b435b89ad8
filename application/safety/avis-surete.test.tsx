// @vitest-environment jsdom
import { act, cleanup, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { AvisSauvegardeAuto } from './AvisSauvegardeAuto';
import { EtatStockagePersistant } from './EtatStockagePersistant';
import { CLE_ETAT_SAUVEGARDE_AUTO, EVENEMENT_SAUVEGARDE_AUTO } from './sauvegarde-auto';
import { demanderStockagePersistant, lireStockagePersistant } from './stockage-persistant';

afterEach(() => {
  cleanup();
  localStorage.clear();
});

describe('le stockage persistant', () => {
  const cas = [
    { titre: 'accordé', gestion: { persist: async () => true, persisted: async () => true }, etat: 'accorde' },
    { titre: 'refusé', gestion: { persist: async () => false, persisted: async () => false }, etat: 'refuse' },
    { titre: 'sans gestionnaire', gestion: undefined, etat: 'inconnu' },
    { titre: 'sans la fonction', gestion: {}, etat: 'inconnu' },
    {
      titre: 'qui échoue',
      gestion: {
        persist: () => Promise.reject(new Error('x')),
        persisted: () => Promise.reject(new Error('x')),
      },
      etat: 'inconnu',
    },
  ] as const;
  it.each(cas)('$titre', async ({ gestion, etat }) => {
    expect(await demanderStockagePersistant(gestion)).toBe(etat);
    expect(await lireStockagePersistant(gestion)).toBe(etat);
  });

  it('dit en français dans les paramètres si les données peuvent être effacées', async () => {
    render(<EtatStockagePersistant lire={async () => 'refuse'} />);
    const ligne = await screen.findByTestId('etat-stockage-persistant');
    expect(ligne.textContent).toMatch(/^Stockage persistant non accordé : le moteur web pourrait effacer vos données/);
  });
});

describe('la ligne du tableau de bord', () => {
  it('absente avant toute sauvegarde automatique, puis suit chaque changement d’état', () => {
    render(<AvisSauvegardeAuto />);
    expect(screen.queryByTestId('etat-sauvegarde-auto')).toBeNull();
    const instantMs = new Date(2026, 11, 15, 9, 30).getTime();
    act(() => {
      localStorage.setItem(
        CLE_ETAT_SAUVEGARDE_AUTO,
        JSON.stringify({
          derniere: { instantMs, nom: 'x', fiches: 12 },
          echec: { instantMs, message: 'Écriture fichier impossible : No space left on device' },
        }),
      );
      window.dispatchEvent(new Event(EVENEMENT_SAUVEGARDE_AUTO));
    });
    const ligne = screen.getByRole('alert');
    expect(ligne.textContent).toMatch(
      /^Échec de la sauvegarde automatique du 15\/12\/2026 à 09:30 : Écriture fichier impossible : No space left on device\. Le disque est plein/,
    );
  });
});
