// The sharing card: badge, switch, a warning when Windows keeps the phones out of a public
// network, the screen's last message and, while the server runs, the connected devices with
// their revocation button.
import type { CategorieReseau } from '../../host/reseau';
import type { StatutServeurWifi } from '../../host/serveur-wifi';
import { Icone } from '../../interface/Icone';
import { badgeServeur, libelleBascule, type LigneSession } from './ecran-equipe';
import { TEXTES_ECRAN_EQUIPE as T } from './messages';
import { EnteteTableau } from '../../interface/EnteteTableau';

export function CartePartage({
  statut,
  categorieReseau,
  sessions,
  message,
  occupe,
  surBasculer,
  surRevoquerAppareil,
  surFermerMessage,
}: {
  statut: StatutServeurWifi;
  categorieReseau: CategorieReseau;
  sessions: readonly LigneSession[];
  message: string;
  occupe: boolean;
  surBasculer(): void;
  surRevoquerAppareil(ligne: LigneSession): void;
  surFermerMessage(): void;
}) {
  const badge = badgeServeur(statut);
  return (
    <section className="korvex-equipe-carte">
      <h3>{T.titrePartage}</h3>
      <p className="korvex-equipe-texte">{T.textePartage}</p>
      <div className="korvex-equipe-actions">
        <span className={`korvex-equipe-badge ${badge.actif ? 'vert' : 'gris'}`} data-testid="badge-serveur-wifi">
          {badge.texte}
        </span>
        <button
          type="button"
          className={`korvex-bouton ${statut.actif ? 'secondaire' : 'principal'}`}
          data-testid="btn-toggle-wifi"
          disabled={occupe}
          onClick={surBasculer}
        >
          <Icone nom="partage" />
          {libelleBascule(statut)}
        </button>
      </div>
      {categorieReseau === 'publique' && (
        <div className="korvex-equipe-alerte" role="alert" data-testid="alerte-reseau-public">
          <Icone nom="info" />
          <div>
            <strong>{T.reseauPublicTitre}</strong>
            <p>{T.reseauPublic}</p>
          </div>
        </div>
      )}
      {message !== '' && (
        <div className="korvex-equipe-message" role="status" data-testid="message-equipe">
          <Icone nom="info" />
          <p>{message}</p>
          <button type="button" className="korvex-bouton discret" onClick={surFermerMessage}>
            {T.fermerMessage}
          </button>
        </div>
      )}
      {statut.actif && (
        <div className="korvex-equipe-appareils">
          <h4>{T.appareilsConnectes(sessions.length)}</h4>
          {sessions.length === 0 ? (
            <p className="korvex-equipe-texte">{T.aucunAppareil}</p>
          ) : (
            <div className="korvex-equipe-defilement">
              <table className="korvex-equipe-table">
                <EnteteTableau colonnes={T.colonnesSessions} />
                <tbody>
                  {sessions.map((ligne) => (
                    <tr key={ligne.session.token}>
                      <td>{ligne.collaborateur}</td>
                      <td>{ligne.role}</td>
                      <td>{ligne.appareil}</td>
                      <td>{ligne.derniereActivite}</td>
                      <td>
                        <button
                          type="button"
                          className="korvex-bouton danger petit"
                          disabled={occupe}
                          onClick={() => surRevoquerAppareil(ligne)}
                        >
                          {T.revoquerAppareil}
                        </button>
                      </td>
                    </tr>
                  ))}
                </tbody>
              </table>
            </div>
          )}
        </div>
      )}
    </section>
  );
}
