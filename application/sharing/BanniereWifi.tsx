// The banner of a secondary device: online or not, who is connected, what waits to be sent,
// and what the principal refused from the queue.
import './partage.css';
import { libelleRole } from '../access/roles';
import { LIBELLES_BANNIERE as L, texteRefus } from './messages';
import type { EtatSecondaire } from './secondaire';

export interface ProprietesBanniereWifi {
  readonly etat: Pick<EtatSecondaire, 'enLigne' | 'compte' | 'file' | 'refus'>;
  surSynchroniser(): void;
  surDeconnexion(): void;
  /** The user has read the refusals. */
  surRefusLus(): void;
  /** Conflicts put aside with "Reporter": still stored, reopened from here. */
  conflitsReportes?: number;
  surRouvrirConflits?(): void;
}

export function BanniereWifi({
  etat,
  surSynchroniser,
  surDeconnexion,
  surRefusLus,
  conflitsReportes = 0,
  surRouvrirConflits,
}: ProprietesBanniereWifi) {
  const nom = typeof etat.compte?.nom_complet === 'string' ? etat.compte.nom_complet : '';
  return (
    <div
      className={`korvex-banniere-wifi ${etat.enLigne ? 'korvex-banniere-wifi-en-ligne' : 'korvex-banniere-wifi-hors-ligne'}`}
      data-testid="banniere-wifi-secondaire"
    >
      <div className="korvex-banniere-wifi-ligne">
        <span>
          <strong data-testid="statut-wifi-secondaire">{etat.enLigne ? L.enLigne : L.horsLigne}</strong>
          {` · ${nom} (${libelleRole(etat.compte?.role)})`}
          {etat.file.length > 0 && <span data-testid="compteur-brouillons-wifi"> {L.enAttente(etat.file.length)}</span>}
        </span>
        <span className="korvex-banniere-wifi-actions">
          <button type="button" data-testid="btn-sync-wifi-maintenant" onClick={surSynchroniser}>
            {L.synchroniser}
          </button>
          <button type="button" data-testid="btn-deconnexion-wifi" onClick={surDeconnexion}>
            {L.deconnexion}
          </button>
        </span>
      </div>
      {conflitsReportes > 0 && surRouvrirConflits && (
        <div className="korvex-banniere-wifi-ligne" data-testid="conflits-reportes-wifi">
          <span>{L.conflitsReportes(conflitsReportes)}</span>
          <button type="button" onClick={surRouvrirConflits}>
            {L.arbitrer}
          </button>
        </div>
      )}
      {etat.refus.length > 0 && (
        <div className="korvex-banniere-wifi-refus" data-testid="refus-wifi" role="alert">
          <strong>{L.refusTitre}</strong>
          <ul>
            {etat.refus.map((r) => (
              <li key={r.op_uuid}>{texteRefus(r.type, r.table, r.erreur)}</li>
            ))}
          </ul>
          <button type="button" onClick={surRefusLus}>
            {L.refusOk}
          </button>
        </div>
      )}
    </div>
  );
}
