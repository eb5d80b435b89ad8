// The side bar of tablets and desktops and the bottom bar of phones.
import { MODULES, nomCourtModule } from '../engine/definitions';
import type { ClasseEcran } from '../interface/classe-ecran';
import { Icone } from '../interface/Icone';

export function BarreLaterale({
  classe,
  moduleActif,
  surAccueil,
  surModule,
  surTableauDeBord,
}: {
  classe: Exclude<ClasseEcran, 'telephone'>;
  moduleActif: string | null;
  surAccueil: boolean;
  surModule(moduleId: string): void;
  surTableauDeBord(): void;
}) {
  const large = classe === 'bureau';
  return (
    <nav className={`korvex-barre-laterale ${large ? 'large' : 'etroite'}`} aria-label="Navigation principale">
      <ul>
        <li>
          <button
            type="button"
            data-testid="nav-accueil"
            className={surAccueil ? 'actif' : ''}
            aria-current={surAccueil ? 'page' : undefined}
            onClick={surTableauDeBord}
          >
            <Icone nom="accueil" taille={large ? 20 : 22} />
            <span>Accueil</span>
          </button>
        </li>
        {MODULES.map((m) => {
          const actif = moduleActif === m.id;
          return (
            <li key={m.id}>
              <button
                type="button"
                data-testid={`nav-${m.id}`}
                className={actif ? 'actif' : ''}
                aria-current={actif ? 'page' : undefined}
                title={m.nom}
                onClick={() => surModule(m.id)}
              >
                <Icone nom={m.icone} taille={large ? 20 : 22} />
                <span>{large ? m.nom : nomCourtModule(m)}</span>
              </button>
            </li>
          );
        })}
      </ul>
    </nav>
  );
}

/** The first three modules stay at hand; the others are under "Plus". */
export const MODULES_BAS = MODULES.slice(0, 3);

export function BarreBas({
  moduleActif,
  plusOuvert,
  surModule,
  surPlus,
}: {
  moduleActif: string | null;
  plusOuvert: boolean;
  surModule(moduleId: string): void;
  surPlus(): void;
}) {
  return (
    <nav className="korvex-barre-bas" aria-label="Navigation mobile" data-testid="barre-navigation-bas">
      {MODULES_BAS.map((m) => {
        const actif = moduleActif === m.id && !plusOuvert;
        return (
          <button
            key={m.id}
            type="button"
            data-testid={`bas-${m.id}`}
            className={actif ? 'actif' : ''}
            aria-current={actif ? 'page' : undefined}
            onClick={() => surModule(m.id)}
          >
            <Icone nom={m.icone} taille={22} />
            <span>{nomCourtModule(m)}</span>
          </button>
        );
      })}
      <button
        type="button"
        data-testid="btn-nav-plus"
        className={plusOuvert ? 'actif' : ''}
        aria-expanded={plusOuvert}
        onClick={surPlus}
      >
        <Icone nom="bouton-plus" taille={22} />
        <span>Plus</span>
      </button>
    </nav>
  );
}
