// The side bar of tablets and desktops and the bottom bar of phones.
import { MODULES, nomCourtModule } from '../engine/definitions';
import type { ClasseEcran } from '../interface/classe-ecran';
import { Icone } from '../interface/Icone';
import type { SectionMenu } from '../interface/vue';
import type { EntreeMenu } from './registre-vues';

function EntreeBarreLaterale({
  testId,
  icone,
  libelle,
  titre,
  actif,
  large,
  surClic,
}: {
  testId: string;
  icone: string;
  libelle: string;
  titre?: string;
  actif: boolean;
  large: boolean;
  surClic(): void;
}) {
  return (
    <li>
      <button
        type="button"
        data-testid={testId}
        className={actif ? 'actif' : ''}
        aria-current={actif ? 'page' : undefined}
        title={titre}
        onClick={surClic}
      >
        <Icone nom={icone} taille={large ? 20 : 22} />
        <span>{libelle}</span>
      </button>
    </li>
  );
}

export function BarreLaterale({
  classe,
  vues,
  vueActive,
  moduleActif,
  surVue,
  surModule,
}: {
  classe: Exclude<ClasseEcran, 'telephone'>;
  /** The entries of registered views: before the modules, then after them. */
  vues: Readonly<Record<SectionMenu, readonly EntreeMenu[]>>;
  vueActive: string;
  moduleActif: string | null;
  surVue(vue: string): void;
  surModule(moduleId: string): void;
}) {
  const large = classe === 'bureau';
  const entreesVues = (entrees: readonly EntreeMenu[]) =>
    entrees.map((e) => (
      <EntreeBarreLaterale
        key={e.vue}
        testId={`nav-${e.vue}`}
        icone={e.icone}
        libelle={e.libelle}
        actif={vueActive === e.vue}
        large={large}
        surClic={() => surVue(e.vue)}
      />
    ));
  return (
    <nav className={`korvex-barre-laterale ${large ? 'large' : 'etroite'}`} aria-label="Navigation principale">
      <ul>
        {entreesVues(vues.navigation)}
        {MODULES.map((m) => (
          <EntreeBarreLaterale
            key={m.id}
            testId={`nav-${m.id}`}
            icone={m.icone}
            libelle={large ? m.nom : nomCourtModule(m)}
            titre={m.nom}
            actif={moduleActif === m.id}
            large={large}
            surClic={() => surModule(m.id)}
          />
        ))}
        {entreesVues(vues.outils)}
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
