// The accounts of this device with the owner's buttons on each collaborator's row.
import type { ActionCompte } from './collaborateurs';
import { LIBELLES_ACTIONS, type LigneCompte } from './ecran-equipe';
import { LIBELLES_EQUIPE, TEXTES_ECRAN_EQUIPE as T } from './messages';
import { EnteteTableau } from '../../interface/EnteteTableau';

const CLASSE_ACTION: Readonly<Record<ActionCompte, string>> = {
  inviter: 'principal',
  revoquer: 'danger',
  reactiver: 'secondaire',
};

export function TableComptes({
  lignes,
  occupe,
  surAction,
}: {
  lignes: readonly LigneCompte[];
  occupe: boolean;
  surAction(action: ActionCompte, compteId: string): void;
}) {
  return (
    <section className="korvex-equipe-carte">
      <div className="korvex-equipe-defilement">
        <table className="korvex-equipe-table">
          <EnteteTableau colonnes={T.colonnesComptes} />
          <tbody>
            {lignes.map((l) => (
              <tr key={l.compte.id}>
                <td>{l.compte.identifiant}</td>
                <td>{l.compte.nom_complet}</td>
                <td>{l.role}</td>
                <td>
                  {l.premierAccesBadge === null ? (
                    l.premierAcces
                  ) : (
                    <span className={`korvex-equipe-badge ${l.premierAccesBadge === 'attente' ? 'orange' : 'vert'}`}>
                      {l.premierAcces}
                    </span>
                  )}
                </td>
                <td>
                  <span className={`korvex-equipe-badge ${l.actif ? 'vert' : 'rouge'}`}>{l.statut}</span>
                </td>
                <td>
                  {l.maitre ? (
                    <span className="korvex-equipe-maitre">{LIBELLES_EQUIPE.maitre}</span>
                  ) : (
                    <div className="korvex-equipe-actions serrees">
                      {l.actions.map((a) => (
                        <button
                          key={a}
                          type="button"
                          className={`korvex-bouton petit ${CLASSE_ACTION[a]}`}
                          disabled={occupe}
                          onClick={() => surAction(a, l.compte.id)}
                        >
                          {LIBELLES_ACTIONS[a]}
                        </button>
                      ))}
                    </div>
                  )}
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
    </section>
  );
}
