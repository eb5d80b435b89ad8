import { describe, expect, it } from 'vitest';
import { droits, libelleRole, rolesOfferts } from './roles';

describe('roles and rights', () => {
  it.each([
    ['proprietaire', 'Propriétaire', [true, true, true, true, true]],
    ['gestionnaire', 'Gestionnaire', [true, true, false, false, true]],
    ['operateur', 'Opérateur', [true, false, false, false, false]],
    ['lecteur', 'Lecteur', [false, false, false, false, false]],
    ['Gestionnaire', 'Lecteur', [false, false, false, false, false]],
    ['', 'Lecteur', [false, false, false, false, false]],
    [undefined, 'Lecteur', [false, false, false, false, false]],
    ['toString', 'Lecteur', [false, false, false, false, false]],
  ])('%j reads as %s', (role, libelle, attendus) => {
    const d = droits(role);
    expect(libelleRole(role)).toBe(libelle);
    expect([d.peutEcrire, d.peutSupprimer, d.peutGererEquipe, d.peutGererParametres, d.peutVoirAudit]).toEqual(
      attendus,
    );
  });

  it('offers the three collaborator roles, never the owner', () => {
    expect(rolesOfferts()).toEqual([
      { role: 'gestionnaire', libelle: 'Gestionnaire (écriture + suppression + audit)' },
      { role: 'operateur', libelle: 'Opérateur (saisie, sans suppression)' },
      { role: 'lecteur', libelle: 'Lecteur (consultation seule)' },
    ]);
  });
});
